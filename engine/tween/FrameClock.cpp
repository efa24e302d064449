/*
 * Measures the seconds between successive calls, falling back to the frame's delta when time runs
 * backwards.
 */
#include "engine/tween/FrameClock.h"

#include "engine/core/Time.h"

namespace Engine {

double FrameClock::Delta() {
    const int64_t now = Time::NowNanos();
    double seconds = (last < 0 || now < last) ? static_cast<double>(Time::DeltaTime()) : (now - last) / 1e9;
    last = now;
    return seconds;
}

} // namespace Engine
