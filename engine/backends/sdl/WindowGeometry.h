#pragma once
#include "engine/math/Vector2.h"

namespace Engine::Sdl {

// Between the window and the engine's screen. With a logical size set, SDL letterboxes the
// 720x1280 logical screen into the window exactly as Engine::Screen does, and it hands
// pointer events over already in logical terms: the mouse in logical points with the
// origin top-left, a finger as 0..1 across the logical screen from the top-left (clamped
// to its edges). The engine wants screen pixels with the origin bottom-left, so these
// turn SDL's logical positions back into pixels through Screen's letterbox; the window's
// own points, which differ from its pixels on a high-density display, never appear.
class WindowGeometry {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // The window's first size: the portrait screen at 450x800, smaller where the desktop's
    // usable area (as much as can be known of it; zero when unknown) has less than nine
    // tenths of that room.
    static Size InitialSize(Size usable);
    static constexpr Size PreferredSize{450, 800};

    // A mouse position as the renderer reports it.
    static Vector2 FromRendererPoint(float x, float y);
    // A finger as the renderer reports it.
    static Vector2 FromFinger(float x, float y);
};

} // namespace Engine::Sdl
