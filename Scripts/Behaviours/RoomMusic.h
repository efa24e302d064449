#pragma once
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class FieldVisitor;
} // namespace Engine

namespace Zandor::Behaviours {

// A room's music: a gentle tune looping on the music channel, which goes on from room to
// room and only starts again when another tune is asked for or it was stopped (a minigame
// silences it). It steps back while the pet talks or sings on the voice channel and while
// the pet listens for the child, so neither has to compete with it.
class RoomMusic : public Engine::Component {
public:
    static constexpr int MusicChannel = 2;
    static constexpr int VoiceChannel = 1;

    void Start() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    // Whether the music should step back now: a line or song playing, or the pet listening
    // (its listening pose).
    static bool Ducked();

    std::shared_ptr<Engine::AudioClip> clip;
    float volume = 0.35f;       // heard on its own
    float duckedVolume = 0.08f; // under the pet's voice
    float fadeSeconds = 0.4f;   // from one to the other

private:
    Engine::AudioSource* source = nullptr;
};

} // namespace Zandor::Behaviours
