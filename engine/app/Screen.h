#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

// The screen the game is shown on. Game code works in logical points on a 720x1280
// portrait screen; the window (or the headless screen) has its own size in pixels, and
// the logical screen is scaled uniformly into it and centred, with bars on the sides
// that do not fit. Pixel and point coordinates both have their origin bottom-left, y up.
class Screen {
public:
    static constexpr int LogicalWidth = 720;
    static constexpr int LogicalHeight = 1280;
    static constexpr int DefaultWidth = LogicalWidth;
    static constexpr int DefaultHeight = LogicalHeight;

    // Size in pixels of the window, or of the headless screen.
    static int Width();
    static int Height();
    // Host side: the window was created or resized. Sizes below one pixel are refused.
    static void SetSize(int width, int height);

    // Seconds of inactivity before the device dims, or a SleepTimeout value.
    static int GetSleepTimeout();
    static void SetSleepTimeout(int value);

    // Pixels per logical point, and where the logical screen's bottom-left corner lies in
    // the window, in pixels.
    static float LetterboxScale();
    static Vector2 LetterboxOffset();
    static Vector2 PixelsToLogical(Vector2 pixels);
    static Vector2 LogicalToPixels(Vector2 points);

    // Back to the headless screen and the system's sleep setting.
    static void Reset();
};

} // namespace Engine
