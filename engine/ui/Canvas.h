#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Marks the root of a piece of UI. Everything below a canvas is drawn over the world,
// in logical screen points, after the canvases with a lower sortingOrder. A canvas below
// another canvas is part of the outer one.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override;

    // The outermost canvas on the object or its ancestors, or null for a world object.
    static Canvas* RootOf(const GameObject* object);
};

} // namespace Engine
