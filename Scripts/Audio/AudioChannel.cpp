#include "Scripts/Audio/AudioChannel.h"

namespace Trevam::Audio {

void AudioChannel::Fields(Engine::FieldVisitor& v) {
    v.Required("name", name);
    v.Required("size", size);
    v.Field("loop", loop);
    v.Field("ignorePause", ignorePause);
}

void AudioChannel::Check(const Engine::JsonNode& node) const {
    // A channel without a source has nowhere to play, and choosing a source on it has no answer.
    if (size < 1) node["size"].Fail("a channel needs at least one sound source");
}

} // namespace Trevam::Audio
