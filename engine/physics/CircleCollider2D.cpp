/*
 * Tests a world point against a circle in world space: the centre goes through the transform, and
 * the radius is scaled separately.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(CircleCollider2D, "CircleCollider2D");

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("radius", radius);
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Absolute values keep the radius positive on mirrored objects: 0.5 under scale (-3, 2) gives
    // 1.5.
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    Vector2 centre = t->TransformPoint(Vector3(offset)).XY();
    return Vector2::Distance(world, centre) <= r;
}

} // namespace Engine
