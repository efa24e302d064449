#pragma once
#include "engine/input/IDragHandler.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

// A scroll view: a content rectangle larger than its viewport that a drag moves along
// the allowed axes, never further than the content's own edges. The normalised position
// is 0 to 1 on each axis: horizontally 0 shows the content's left edge, vertically 0
// shows its bottom edge. Content that fits the viewport stays at its top left.
class ScrollRect : public Component, public IDragHandler {
public:
    Transform* content = nullptr;
    // The visible window; the scroll view's own rectangle when not set.
    Transform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;

    void Fields(FieldVisitor& v) override;

    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);

    void OnDrag(PointerEventData& eventData) override;

private:
    const Transform* View() const;
    // The content's bounds and the viewport's, in the viewport's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Where the content's low edge on an axis (left, bottom) may lie: from fully scrolled
    // to the far end up to the viewport's own edge.
    struct Span {
        float lo, hi;
    };
    Span ContentSpan(int axis, const Rect& content, const Rect& view) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by an offset given in the viewport's space.
    void MoveContent(Vector2 offset);
};

} // namespace Engine
