#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// A 2D shape on an object, placed, turned and scaled with it, for point queries and for
// taps on world objects.
class Collider2D : public Component {
public:
    // Centre of the shape in the object's own space.
    Vector2 offset{0, 0};

    void Fields(FieldVisitor& v) override;
    // Whether the shape holds a world point.
    virtual bool OverlapPoint(Vector2 world) const = 0;
};

} // namespace Engine
