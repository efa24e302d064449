#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

// An orthographic camera looking down the z axis at the world. It shows a region
// 2 x orthographicSize high, as wide as the logical screen's shape allows, centred on its
// object's position and turned with it; the region fills the logical screen, which the
// window shows letterboxed. A camera at (360, 640) with the default size shows world
// points one to one as logical points, as the UI uses them.
class Camera : public Component {
public:
    float orthographicSize = 640; // half the visible height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The scene's main camera; the one enabled last wins when several are.
    bool isMain = false;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The main camera of what is loaded now, or null.
    static Camera* main();

    // screen: pixels, origin bottom-left, y up; z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The result's z is the point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // From the near plane at the screen point, straight into the scene.
    Ray ScreenPointToRay(Vector2 screen) const;

    // Where an object shows on screen, in pixels: the centre of its rectangle, through the
    // main camera for world objects and directly for UI. For hosts that tap objects by name.
    static Vector2 ScreenCentreOf(const GameObject& object);
};

} // namespace Engine
