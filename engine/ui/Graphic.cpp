#include "engine/ui/Graphic.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Graphic::Fields(FieldVisitor& v) {
    // Content may start a widget switched off; while loading this only records the flag.
    bool on = enabled();
    v.Field("enabled", on);
    SetEnabled(on);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor() const {
    float groupAlpha = CanvasGroup::AlphaAt(gameObject());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

Rect Graphic::LocalRect() const { return Rect::Of(*transform()); }

bool Graphic::Raycast(Vector2 world) const { return transform()->ContainsWorldPoint(world); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

} // namespace Engine
