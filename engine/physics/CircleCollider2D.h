#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle around offset. It stays round under uneven scale: the radius grows with the
// larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void Fields(FieldVisitor& v) override;
    bool OverlapPoint(Vector2 world) const override;
};

} // namespace Engine
