#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <memory>

namespace Engine {
class AudioSource;
} // namespace Engine

namespace Trevam::Audio {

// A playable sound: the clip and how to play it.
class GameAudioClip {
public:
    std::shared_ptr<Engine::AudioClip> audio; // may be missing: then nothing plays
    float pitch = 1;
    float volume = 1;    // 0 to 1
    int32_t channel = 0; // a channel number (ChannelSelectorAttribute)

    // Puts the clip, pitch and volume on the source; its channel is the caller's choice.
    void SetAudioSource(Engine::AudioSource& source) const;
    // Takes every setting of the other record.
    void Copy(const GameAudioClip& other);

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Trevam::Audio
