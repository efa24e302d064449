/*
 * Tests a world point against a box by taking the point into the object's own space, where the box
 * is axis-aligned and needs only two comparisons.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Rect.h"

#include <cmath>

namespace Engine {

ENGINE_COMPONENT(BoxCollider2D, "BoxCollider2D");

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("size", size);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    Vector2 centre = offset, half = size / 2;
    // For a sizeDelta of (100, 40), half becomes (50, 20). The rectangle's centre is added to
    // offset, so offset still shifts the box.
    if (size == Vector2{0, 0}) {
        half = t->sizeDelta / 2;
        centre = centre + Rect::Of(*t).center();
    }
    // A scale of zero on an axis leaves no area to hit.
    Vector3 s = t->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector2 p = t->InverseTransformPoint(Vector3(world)).XY() - centre;
    // Points exactly on an edge count as inside.
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

} // namespace Engine
