/*
 * Adds a raycaster to the event system that turns pointer pixels into a world point and has
 * TopmostHit look for an object with a collider there.
 */
#include "engine/physics/Physics2DRaycaster.h"

#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TopmostHit.h"

namespace Engine {

namespace {
// Initialising this constant is what does the registering; its value is not used for anything
// else.
const bool registered = EventSystem::AddRaycaster(std::make_unique<Physics2DRaycaster>());
}

RaycastResult Physics2DRaycaster::Raycast(Vector2 screenPixels) {
    (void)registered;
    Camera* camera = Camera::main();
    Vector2 world = camera ? camera->ScreenToWorldPoint(Vector3(screenPixels)).XY() : Screen::PixelsToLogical(screenPixels);
    return TopmostHit::Find([&](const DrawItem& item) {
        if (item.canvas) return false; // UI is hit by its graphics
        for (auto& c : item.object->Components()) {
            // A disabled collider is passed over, but another one on the same object can still
            // take the hit.
            auto* collider = dynamic_cast<Collider2D*>(c.get());
            if (collider && collider->isActiveAndEnabled() && collider->OverlapPoint(world)) return true;
        }
        return false;
    });
}

} // namespace Engine
