/*
 * Keeps the pause flag and master volume in one static state, which Reset replaces whole.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace Engine {

namespace {
struct ListenerState {
    bool paused = false;
    float volume = 1;
};
ListenerState& S() {
    static ListenerState s;
    return s;
}
} // namespace

bool AudioListener::pause() {
    return S().paused;
}
void AudioListener::SetPause(bool paused) {
    S().paused = paused;
}
float AudioListener::volume() {
    return S().volume;
}
void AudioListener::SetVolume(float volume) {
    // Out-of-range volumes are limited, not refused: 1.5 is stored as 1.
    S().volume = std::clamp(volume, 0.0f, 1.0f);
}
void AudioListener::Reset() {
    S() = ListenerState{};
}

} // namespace Engine
