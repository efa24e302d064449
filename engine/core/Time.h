#pragma once
#include <cstdint>

namespace Engine {

// Frame and fixed-step time. The host (real clock in the window, simulated clock in the
// headless runner and tests) advances it; game code only reads it.
class Time {
public:
    // Seconds of the current frame (inside FixedUpdate: the fixed step).
    static float DeltaTime();
    static float FixedDeltaTime();
    // Seconds since start-up at the beginning of the current frame.
    static double TimeSinceStartup();
    static double RealtimeSinceStartup() { return TimeSinceStartup(); }
    static int64_t FrameCount();
    static bool InFixedStep();

    // Whether elapsed seconds count as having reached a target. Frames are whole
    // nanoseconds, so 30 frames of 1/30 s fall a few nanoseconds short of 1 s; routines,
    // tweens and sounds all judge with this one allowance and so end in the same frame.
    static constexpr double WaitTolerance = 1e-6;
    static bool Reached(double elapsed, double target) { return elapsed + WaitTolerance >= target; }

    // Host side.
    static constexpr int64_t FixedStepNanos = 20'000'000;
    static void Reset();
    static void BeginFrame(int64_t deltaNanos);
    static void SetInFixedStep(bool inFixed);
    static int64_t NowNanos();
};

} // namespace Engine
