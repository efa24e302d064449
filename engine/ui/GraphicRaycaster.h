#pragma once
#include "engine/input/IRaycaster.h"

namespace Engine {

// Finds the topmost UI widget under the pointer: an enabled graphic with raycastTarget,
// below a canvas, not hidden by a canvas group that lets rays through, whose rectangle
// holds the point. UI works in logical points, so the screen point is only unletterboxed.
class GraphicRaycaster : public IRaycaster {
public:
    RaycastResult Raycast(Vector2 screenPixels) override;
};

} // namespace Engine
