#pragma once
#include <cmath>

namespace Zandor::UI::Elements {

// The HUD's bars move their fill at a constant speed, so that a full sweep takes the same
// time at any frame rate, and land exactly on their target rather than hovering around it.
struct FillEasing {
    static float Step(float fill, float target, float maxDelta) {
        if (std::fabs(target - fill) <= maxDelta) return target;
        return fill + (target > fill ? maxDelta : -maxDelta);
    }
};

} // namespace Zandor::UI::Elements
