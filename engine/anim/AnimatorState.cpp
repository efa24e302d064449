/*
 * Samples a clip by walking its keys until a pair encloses the time, then blending the two; the
 * walk relies on keys sorted by time.
 */
#include "engine/anim/AnimatorState.h"

#include <cmath>

namespace Engine {

double AnimatorState::Length() const {
    return keys.empty() ? 0.0 : keys.back().time;
}

AnimationPose AnimatorState::Sample(double time) const {
    if (keys.empty()) return {};
    const double length = Length();
    // With length 2, time 5 wraps to 1; fmod by a zero length would give NaN.
    if (loop && length > 0) time = std::fmod(time, length);
    if (time <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (time < b.time) {
            const double span = b.time - a.time;
            return AnimationPose::Lerp(a.pose, b.pose,
                                       span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f);
        }
    }
    return keys.back().pose;
}

} // namespace Engine
