#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class AudioSource;
}

namespace Trevam::Audio {

// One numbered sound channel: the sound sources on its own object, in the order they were
// added, and the channel's mute state.
class AudioChannelController : public Engine::Component {
public:
    bool IsMute() const { return mute; }
    void SetMute(bool mute);
    void Stop();
    std::vector<Engine::AudioSource*> GetPlayingSources() const;
    // The first source that is not playing, else the one furthest into its clip; null for a
    // channel without sources.
    Engine::AudioSource* GetUnusedOrOlderSource() const;

    bool mute = false;

private:
    // The sound sources on this object, in the order they were added.
    std::vector<Engine::AudioSource*> Sources() const;
};

} // namespace Trevam::Audio
