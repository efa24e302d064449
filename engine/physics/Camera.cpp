/*
 * Converts between screen pixels and world points, and tracks the enabled cameras from which the
 * main one is picked. Both conversions go through logical points measured from the logical centre,
 * and each undoes the other's steps in reverse order. Enabling and disabling keep the shared list
 * up to date, and clearing the world empties it.
 */
#include "engine/physics/Camera.h"

#include "engine/app/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {

ENGINE_COMPONENT(Camera, "Camera");

namespace {
// Live cameras, in the order they were enabled.
std::vector<Camera*>& Live() {
    // The handler is added once, on first use, so that no pointers to a cleared world's cameras
    // stay in the list.
    static std::vector<Camera*> cameras;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::Cleared += [] { cameras.clear(); };
    }
    return cameras;
}

// Turns counterclockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

constexpr Vector2 LogicalCentre{Screen::LogicalWidth / 2.0f, Screen::LogicalHeight / 2.0f};
} // namespace

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
    v.Field("isMain", isMain);
}

void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

Camera* Camera::main() {
    auto& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->isMain) return *it;
    return nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform* t = transform();
    // If half the logical height is 640, an orthographicSize of 320 gives 0.5 world units per
    // point, so things look twice as large.
    float unitsPerPoint = orthographicSize / LogicalCentre.y;
    Vector2 local = (Screen::PixelsToLogical(screen.XY()) - LogicalCentre) * unitsPerPoint;
    Vector2 world = Rotate(local, t->rotation()) + t->position().XY();
    return {world.x, world.y, t->position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = transform();
    // orthographicSize must not be zero here, as it is the divisor.
    float pointsPerUnit = LogicalCentre.y / orthographicSize;
    // The position is taken off before turning back, because ScreenToWorldPoint turns first and
    // adds the position last.
    Vector2 local = Rotate(world.XY() - t->position().XY(), -t->rotation());
    Vector2 pixels = Screen::LogicalToPixels(local * pointsPerUnit + LogicalCentre);
    return {pixels.x, pixels.y, world.z - t->position().z};
}

// The ray's direction keeps its default of (0, 0, 1), the way the camera looks.
Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane})}; }

Vector2 Camera::ScreenCentreOf(const GameObject& object) {
    const Transform* t = object.transform();
    Vector3 centre = t->TransformPoint(Vector3(Rect::Of(*t).center()));
    // Points under a canvas are already logical points, so no camera applies; world points are
    // read the same way when there is no main camera.
    Camera* camera = Canvas::RootOf(&object) ? nullptr : main();
    return camera ? camera->WorldToScreenPoint(centre).XY() : Screen::LogicalToPixels(centre.XY());
}

} // namespace Engine
