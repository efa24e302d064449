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

    // Host side.
    static constexpr int64_t FixedStepNanos = 20'000'000;
    static void Reset();
    static void BeginFrame(int64_t deltaNanos);
    static void SetInFixedStep(bool inFixed);
    static int64_t NowNanos();
};

} // namespace Engine
