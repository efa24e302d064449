#pragma once
#include <cstdint>

namespace Engine::Null {

// The headless backend's clock: every frame lasts exactly 1/fps of simulated time, so a
// run is as fast as the machine allows and the same inputs give the same frames. There is
// no window, no sound device and no microphone behind it: sound sources play in simulated
// time, input comes from Engine::Input's injection, pictures from the software renderer.
class SimulatedClock {
public:
    explicit SimulatedClock(int fps);
    int64_t FrameNanos() const { return frameNanos; }
    // Runs one frame of the world.
    void Step() const;

private:
    int64_t frameNanos;
};

} // namespace Engine::Null
