#pragma once
#include "engine/core/Time.h"

#include <cstdint>

namespace Engine {

// Frame time as the tweens, the animators and the sound sources count it. They all judge
// "has this much time passed" with the same allowance as routine waits, so that a 0.5 s
// tween, a 0.5 s sound and a 0.5 s wait started in one frame all end in one frame, even
// though 30 frames of 1/30 s in whole nanoseconds fall a few nanoseconds short of 1 s.
class FrameClock {
public:
    static constexpr double Tolerance = Time::WaitTolerance;
    static bool Reached(double elapsed, double target) { return Time::Reached(elapsed, target); }

    // Seconds since the previous call, read from the engine clock in whole nanoseconds so
    // that long sounds do not drift from routine waits the way summed float deltas would.
    // The first call, and a call after the clock was reset, give the frame's delta.
    double Delta();

private:
    int64_t last = -1;
};

} // namespace Engine
