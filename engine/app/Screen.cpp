/*
 * Holds the window's size and sleep setting, and converts between pixels and logical points. Scale
 * and offset are worked out from the current size on each call, so a resize takes effect at once.
 */
#include "engine/app/Screen.h"

#include "engine/app/SleepTimeout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
    // Checked before either field is written, so a refused size leaves the old one; it also keeps
    // LetterboxScale above zero, which PixelsToLogical divides by.
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is not a screen size");
    S().width = width;
    S().height = height;
}

int Screen::GetSleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }

// A 1080x1280 window gives min(1.5, 1) = 1, and an offset of (180, 0).
float Screen::LetterboxScale() {
    return std::min(static_cast<float>(S().width) / LogicalWidth, static_cast<float>(S().height) / LogicalHeight);
}

Vector2 Screen::LetterboxOffset() {
    float scale = LetterboxScale();
    return {(S().width - LogicalWidth * scale) / 2, (S().height - LogicalHeight * scale) / 2};
}

Vector2 Screen::PixelsToLogical(Vector2 pixels) { return (pixels - LetterboxOffset()) / LetterboxScale(); }

Vector2 Screen::LogicalToPixels(Vector2 points) { return points * LetterboxScale() + LetterboxOffset(); }

void Screen::Reset() { S() = ScreenState{}; }

} // namespace Engine
