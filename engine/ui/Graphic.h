#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

// A widget that paints something in its object's rectangle (the transform's sizeDelta
// around its pivot) and that the pointer can hit. Disabled, it neither paints nor takes
// hits.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button that uses this graphic to show its state; white otherwise.
    Color tint = Color::White();

    void Fields(FieldVisitor& v) override;

    // The colour to paint with: the colour, the tint, and the alpha of the canvas groups
    // above.
    Color DrawColor() const;
    // The rectangle in the object's own space; Transform::TransformPoint takes its
    // corners to the world (logical points under a canvas).
    Rect LocalRect() const;
    // Whether a pointer at this world point lands on the widget.
    virtual bool Raycast(Vector2 world) const;
    // The outermost canvas above, or null when the widget is not part of any UI.
    Canvas* canvas() const;
};

} // namespace Engine
