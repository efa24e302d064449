#pragma once

namespace Engine {

// The one listener: a pause for every source that does not ignore it, and the master
// volume. Main thread only; the mixer learns both from the frame's snapshot.
class AudioListener {
public:
    static bool pause();
    static void SetPause(bool paused);
    // 0 to 1.
    static float volume();
    static void SetVolume(float volume);
    // Not paused, full volume.
    static void Reset();
};

} // namespace Engine
