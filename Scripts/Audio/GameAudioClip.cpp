/*
 * Keeps a clip with its pitch, volume and channel, validates the loaded values and applies them to
 * a source.
 */
#include "Scripts/Audio/GameAudioClip.h"

#include "engine/audio/AudioSource.h"

namespace Trevam::Audio {

// The channel is not applied; it has already served to choose this source.
void GameAudioClip::SetAudioSource(Engine::AudioSource& source) const {
    source.clip = audio;
    source.pitch = pitch;
    source.volume = volume;
}

// Copied member by member, so a new field must be added here or pitched playback loses it.
void GameAudioClip::Copy(const GameAudioClip& other) {
    audio = other.audio;
    pitch = other.pitch;
    volume = other.volume;
    channel = other.channel;
}

void GameAudioClip::Fields(Engine::FieldVisitor& v) {
    v.Field("audio", audio);
    v.Field("pitch", pitch);
    v.Field("volume", volume);
    v.Field("channel", channel);
}

void GameAudioClip::Check(const Engine::JsonNode& node) const {
    if (pitch <= 0.0f) node["pitch"].Fail("the pitch must be above 0");
    if (volume < 0.0f || volume > 1.0f) node["volume"].Fail("the volume must lie between 0 and 1");
}

} // namespace Trevam::Audio
