#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of size around offset, in the object's own space. A size of (0, 0), the
// default, takes the object's own rectangle (sizeDelta around the pivot), so a collider
// on a UI object covers what it shows.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{0, 0};

    void Fields(FieldVisitor& v) override;
    bool OverlapPoint(Vector2 world) const override;
};

} // namespace Engine
