#include "engine/app/Screen.h"
#include "engine/backends/sdl/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

using Engine::Screen;
using Engine::Vector2;
using Engine::Sdl::WindowGeometry;

TEST(WindowGeometry, InitialSizeIsPortraitAndFitsTheDesktop) {
    struct Case {
        WindowGeometry::Size usable, expected;
    };
    const Case cases[] = {
        {{0, 0}, {450, 800}},         // nothing known of the desktop
        {{1920, 1050}, {450, 800}},   // room to spare
        {{1366, 728}, {369, 655}},    // a small laptop: nine tenths of its height
        {{400, 1000}, {360, 640}},    // a narrow screen: nine tenths of its width
        {{3840, 2100}, {450, 800}},   // a large one does not make a huge window
    };
    for (const auto& c : cases) {
        auto size = WindowGeometry::InitialSize(c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.width << "x" << c.usable.height;
        EXPECT_NEAR(static_cast<double>(size.width) / size.height, 720.0 / 1280.0, 0.005);
    }
}

// SDL reports the mouse in logical points from the top-left and fingers as fractions of
// the logical screen; the engine works in window pixels from the bottom-left, bars included.
TEST(WindowGeometry, RendererPositionsBecomeScreenPixelsThroughTheLetterbox) {
    struct Case {
        const char* what;
        int width, height;
        Vector2 logical; // as the renderer reports a mouse position
        Vector2 pixels;
    };
    const Case cases[] = {
        {"logical size", 720, 1280, {0, 0}, {0, 1280}},
        {"logical size", 720, 1280, {100, 1000}, {100, 280}},
        {"small portrait window", 450, 800, {160, 320}, {100, 600}},
        {"wide window: bars left and right", 900, 800, {160, 320}, {325, 600}},
        {"wide window: the logical origin sits after the bar", 900, 800, {0, 1280}, {225, 0}},
        {"tall window: bars above and below", 450, 1000, {0, 0}, {0, 900}},
        {"tall window", 450, 1000, {720, 1280}, {450, 100}},
        {"high-density display", 1440, 2560, {360, 640}, {720, 1280}},
        {"outside the logical screen, in a bar", 900, 800, {-100, 0}, {162.5f, 800}},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        Vector2 p = WindowGeometry::FromRendererPoint(c.logical.x, c.logical.y);
        EXPECT_NEAR(p.x, c.pixels.x, 0.01) << c.what;
        EXPECT_NEAR(p.y, c.pixels.y, 0.01) << c.what;
        // The engine's own mapping takes the pixels back to the same logical point.
        Vector2 back = Screen::PixelsToLogical(p);
        EXPECT_NEAR(back.x, c.logical.x, 0.01) << c.what;
        EXPECT_NEAR(back.y, 1280 - c.logical.y, 0.01) << c.what;
    }
    Screen::Reset();
}

TEST(WindowGeometry, FingersAreFractionsOfTheLogicalScreenFromTheTopLeft) {
    Screen::SetSize(900, 800);
    struct Case {
        Vector2 finger, pixels;
    };
    const Case cases[] = {
        {{0, 0}, {225, 800}},
        {{1, 1}, {675, 0}},
        {{0.5f, 0.5f}, {450, 400}},
        {{0.25f, 0.75f}, {337.5f, 200}},
    };
    for (const auto& c : cases) {
        Vector2 p = WindowGeometry::FromFinger(c.finger.x, c.finger.y);
        EXPECT_NEAR(p.x, c.pixels.x, 0.01) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(p.y, c.pixels.y, 0.01) << c.finger.x << "," << c.finger.y;
    }
    Screen::Reset();
}

} // namespace
