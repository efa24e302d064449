#pragma once
#include "engine/input/IRaycaster.h"

namespace Engine {

// Finds the topmost world object (one under no canvas) whose 2D collider holds the
// point the main camera shows at the pointer. Without a main camera world points are
// taken to be logical points.
class Physics2DRaycaster : public IRaycaster {
public:
    RaycastResult Raycast(Vector2 screenPixels) override;
};

} // namespace Engine
