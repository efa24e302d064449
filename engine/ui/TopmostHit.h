#pragma once
#include "engine/input/RaycastResult.h"
#include "engine/ui/DrawOrder.h"

#include <functional>

namespace Engine {

// The rules every raycaster shares: walk the drawing order from the top, skip what a
// canvas group hides from rays, and report whether a group locks the object found.
class TopmostHit {
public:
    // The topmost object for which holdsPoint is true.
    static RaycastResult Find(const std::function<bool(const DrawItem&)>& holdsPoint);
};

} // namespace Engine
