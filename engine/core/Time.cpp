/*
 * Keeps the clock as whole nanoseconds in one shared state, without a lock, and converts to
 * seconds only on reading, so rounding does not build up.
 */
#include "engine/core/Time.h"

namespace Engine {

namespace {
struct TimeState {
    int64_t now = 0;
    int64_t delta = 0;
    int64_t frame = 0;
    bool inFixed = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
} // namespace

float Time::DeltaTime() {
    return S().inFixed ? FixedDeltaTime() : static_cast<float>(static_cast<double>(S().delta) / 1e9);
}
float Time::FixedDeltaTime() { return static_cast<float>(FixedStepNanos / 1e9); }
double Time::TimeSinceStartup() { return static_cast<double>(S().now) / 1e9; }
int64_t Time::FrameCount() { return S().frame; }
bool Time::InFixedStep() { return S().inFixed; }
int64_t Time::NowNanos() { return S().now; }

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(int64_t deltaNanos) {
    auto& s = S();
    // Only a first frame at time zero with no positive delta leaves the clock still; it is counted
    // as a frame all the same.
    if (s.frame > 0 || s.now > 0 || deltaNanos > 0) s.now += deltaNanos;
    s.delta = deltaNanos;
    ++s.frame;
}

void Time::SetInFixedStep(bool inFixed) { S().inFixed = inFixed; }

} // namespace Engine
