/*
 * Scrolls by moving the content's transform, and reads the scroll position back from where the
 * content lies. Reads and moves alike measure the content in the viewport's space and ask
 * ContentSpan for the range its low edge may take on one axis. Normalized turns the edge's place
 * in that range into 0 to 1, SetNormalized does the reverse, and OnDrag clamps to it; both movers
 * finish in MoveContent. Axis 0 is horizontal and axis 1 vertical throughout.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/app/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Engine {

ENGINE_COMPONENT(ScrollRect, "ScrollRect");

void ScrollRect::Fields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
}

namespace {
float Lo(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
} // namespace

const Transform* ScrollRect::View() const { return viewport ? viewport : transform(); }

Rect ScrollRect::ViewBounds() const { return Rect::Of(*View()); }

// Dereferences content, so callers check it for null first.
Rect ScrollRect::ContentBounds() const {
    Rect local = Rect::Of(*content);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are measured because a rotation or a negative scale between the two spaces
    // can make a different one the extreme; the result is the box around them.
    for (Vector2 corner : {local.min(), local.max(), Vector2{local.x, local.y + local.height},
                           Vector2{local.x + local.width, local.y}}) {
        Vector3 p = View()->InverseTransformPoint(content->TransformPoint(Vector3(corner)));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ScrollRect::Span ScrollRect::ContentSpan(int axis, const Rect& c, const Rect& view) const {
    // Content 300 wide in a view 100 wide starting at 0 hides 200, so its left edge may lie from
    // -200 to 0.
    float hidden = Size(c, axis) - Size(view, axis);
    if (hidden > 0) return {Lo(view, axis) - hidden, Lo(view, axis)};
    // Content that fits stays at the top left.
    float at = axis == 0 ? Lo(view, 0) : Lo(view, 1) + Size(view, 1) - Size(c, 1);
    return {at, at};
}

// Horizontally 0 puts the content's left edge at the viewport's; vertically 0 puts the
// bottom edges together. Both are the span's high end.
float ScrollRect::Normalized(int axis) const {
    if (!content) return 0;
    Rect c = ContentBounds();
    Span span = ContentSpan(axis, c, ViewBounds());
    // Nothing to scroll, and the division below would be by zero. The values returned stand for
    // left and top, where fitting content is kept.
    if (span.hi <= span.lo) return axis == 0 ? 0.0f : 1.0f;
    // With a span of -200 to 0 and the low edge at -50, this gives 50 / 200 = 0.25.
    return std::clamp((span.hi - Lo(c, axis)) / (span.hi - span.lo), 0.0f, 1.0f);
}

// Ignores the horizontal and vertical flags, which limit dragging only. Content that fits has a
// span of one point, so any value puts it at the top left.
void ScrollRect::SetNormalized(int axis, float value) {
    if (!content) return;
    Rect c = ContentBounds();
    Span span = ContentSpan(axis, c, ViewBounds());
    float shift = span.hi - std::clamp(value, 0.0f, 1.0f) * (span.hi - span.lo) - Lo(c, axis);
    MoveContent(axis == 0 ? Vector2{shift, 0} : Vector2{0, shift});
}

void ScrollRect::MoveContent(Vector2 offset) {
    // Subtracting two transformed points cancels the viewport's position and leaves the offset
    // with its rotation and scale applied, as a world-space move.
    Vector3 from = View()->TransformPoint({0, 0, 0});
    Vector3 to = View()->TransformPoint(Vector3(offset));
    content->SetPosition(content->position() + (to - from));
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    // The bounds are measured again for this axis, after the first call has moved the content.
    SetNormalized(1, value.y);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!content) return;
    // The pointer's move in logical points is a move in the UI's world; take it into the
    // viewport's space, keep the allowed axes, and stop at the content's edges.
    Vector2 points = eventData.delta / Screen::LetterboxScale();
    Vector3 origin = View()->InverseTransformPoint(content->position());
    Vector3 moved = View()->InverseTransformPoint(content->position() + Vector3(points));
    bool allowed[2] = {horizontal, vertical};
    float move[2] = {moved.x - origin.x, moved.y - origin.y};
    Rect c = ContentBounds(), view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        Span span = ContentSpan(axis, c, view);
        float from = Lo(c, axis);
        // The target is clamped, not the move: with a span of -200 to 0, an edge at -190 dragged
        // by -30 moves only -10. Content outside its span is brought back by a drag, but only on
        // an allowed axis.
        move[axis] = allowed[axis] ? std::clamp(from + move[axis], span.lo, span.hi) - from : 0;
    }
    MoveContent({move[0], move[1]});
}

} // namespace Engine
