#pragma once
#include "engine/input/IRaycaster.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace Engine {

// Routes the primary pointer to the topmost object under it. A press goes to the nearest
// IPointerDownHandler on the hit object or its ancestors; its release to the nearest
// IPointerUpHandler, and, if it ends over the same click handler and no drag began, to the
// nearest IPointerClickHandler. Moving further than the drag threshold while pressed
// begins a drag on the nearest IDragHandler's object: begin, drag..., end on release.
// Runs at the start of every frame, after Input::BeginFrame (see Input::Install).
class EventSystem {
public:
    // Logical points the pointer has to move before a press becomes a drag.
    static inline float dragThreshold = 10;

    // Raycasters add themselves when the program starts.
    static bool AddRaycaster(std::unique_ptr<IRaycaster> raycaster);
    // The topmost hit of every raycaster at a point in screen pixels.
    static RaycastResult Raycast(Vector2 screenPixels);

    // Delivers this frame's pointer events.
    static void Process();
    // Forgets the press in progress.
    static void Reset();
};

} // namespace Engine
