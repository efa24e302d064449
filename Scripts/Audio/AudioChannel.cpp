#include "Scripts/Audio/AudioChannel.h"

namespace Trevam::Audio {

void AudioChannel::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"name", "size", "loop", "ignorePause"});
    name = node.Require<std::string>("name");
    size = node.Require<int>("size");
    // A channel without a source has nowhere to play, and choosing a source on it has no answer.
    if (size < 1) node["size"].Fail("a channel needs at least one sound source");
    loop = node.Get<bool>("loop", false);
    ignorePause = node.Get<bool>("ignorePause", false);
}

} // namespace Trevam::Audio
