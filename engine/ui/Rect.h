#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Engine {

// An axis-aligned rectangle: x and y are its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // A transform's own rectangle, its sizeDelta around its pivot, in its own space.
    static Rect Of(const Transform& t) {
        return {-t.pivot.x * t.sizeDelta.x, -t.pivot.y * t.sizeDelta.y, t.sizeDelta.x, t.sizeDelta.y};
    }
};

} // namespace Engine
