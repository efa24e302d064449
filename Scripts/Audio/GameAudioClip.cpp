#include "Scripts/Audio/GameAudioClip.h"

#include "Scripts/Data/ContentReader.h"

#include "engine/audio/AudioSource.h"

namespace Trevam::Audio {

using Data::ContentReader;

void GameAudioClip::SetAudioSource(Engine::AudioSource& source) const {
    source.clip = audio;
    source.pitch = pitch;
    source.volume = volume;
}

void GameAudioClip::Copy(const GameAudioClip& other) {
    audio = other.audio;
    pitch = other.pitch;
    volume = other.volume;
    channel = other.channel;
}

void GameAudioClip::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"audio", "pitch", "volume", "channel"});
    audio = ContentReader::Clip(node, "audio", ContentReader::Presence::Optional);
    pitch = node.Get<float>("pitch", 1.0f);
    if (pitch <= 0.0f) node["pitch"].Fail("the pitch must be above 0");
    volume = node.Get<float>("volume", 1.0f);
    if (volume < 0.0f || volume > 1.0f) node["volume"].Fail("the volume must lie between 0 and 1");
    channel = node.Get<int>("channel", 0);
}

} // namespace Trevam::Audio
