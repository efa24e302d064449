#pragma once
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Finds what lies under a screen point, for the pointer routing. The UI and the 2D
// physics each add one, so the routing itself knows neither.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // The topmost hit of this raycaster at a point in screen pixels, or an empty result.
    virtual RaycastResult Raycast(Vector2 screenPixels) = 0;
};

} // namespace Engine
