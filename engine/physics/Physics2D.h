#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Ray.h"

#include <vector>

namespace Engine {

class Collider2D;

// Point queries against the 2D colliders of active objects.
class Physics2D {
public:
    // The collider holding the point that is drawn topmost, or null.
    static Collider2D* OverlapPoint(Vector2 world);
    // Every collider holding the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The topmost collider a ray from a camera meets. Colliders are flat shapes facing
    // the camera, so that is the one under the ray's foot.
    static Collider2D* GetRayIntersection(const Ray& ray);
};

} // namespace Engine
