/*
 * Chooses the window's first size from the desktop's usable area and turns SDL's logical pointer
 * positions into screen pixels, with mouse and finger sharing one vertical flip.
 */
#include "engine/backends/sdl/WindowGeometry.h"

#include "engine/app/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

WindowGeometry::Size WindowGeometry::InitialSize(Size usable) {
    constexpr double Room = 0.9;
    const double aspect = static_cast<double>(Screen::LogicalWidth) / Screen::LogicalHeight;
    double height = PreferredSize.height;
    if (usable.height > 0) height = std::min(height, usable.height * Room);
    // On an 800x500 desktop the height is min(800, 450, 1280) = 450, which gives a window of
    // 253x450.
    if (usable.width > 0) height = std::min(height, usable.width * Room / aspect);
    height = std::max(height, 16.0);
    return {static_cast<int>(std::lround(height * aspect)), static_cast<int>(std::lround(height))};
}

Vector2 WindowGeometry::FromRendererPoint(float x, float y) {
    return Screen::LogicalToPixels({x, Screen::LogicalHeight - y});
}

Vector2 WindowGeometry::FromFinger(float x, float y) {
    return FromRendererPoint(x * Screen::LogicalWidth, y * Screen::LogicalHeight);
}

} // namespace Engine::Sdl
