/*
 * Checks the screen's letterbox arithmetic, the sleep setting, and the application's quit and
 * focus flags. Screen and Application hold static state, so the tests change it, read it back and
 * then reset it for whichever test runs next. The screen tests need no World, while the
 * application test steps frames through the UI fixture.
 */
#include "UiFixture.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"

#include <stdexcept>

using namespace Engine;
using EngineUiTest::UiFixture;

TEST(ScreenLetterbox, LogicalScreenIsScaledUniformlyAndCentred) {
    struct Window {
        int w, h;
        float scale;
        Vector2 offset;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the offset is half of what is
    // left over. For 1000 x 1000 the scale is 0.78125, the picture is 562.5 pixels wide and each
    // side bar is 218.75.
    const Window windows[] = {
        {720, 1280, 1, {0, 0}},
        {1080, 1920, 1.5f, {0, 0}},
        {1000, 1000, 1000.0f / 1280, {(1000 - 720 * 1000.0f / 1280) / 2, 0}},  // bars left and right
        {720, 2000, 1, {0, 360}},                                               // bars above and below
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.w) + "x" + std::to_string(w.h));
        Screen::SetSize(w.w, w.h);
        EXPECT_EQ(Screen::Width(), w.w);
        EXPECT_FLOAT_EQ(Screen::LetterboxScale(), w.scale);
        EXPECT_FLOAT_EQ(Screen::LetterboxOffset().x, w.offset.x);
        EXPECT_FLOAT_EQ(Screen::LetterboxOffset().y, w.offset.y);
        // Whatever the bars, the window's middle must map to the middle of the 720 x 1280 logical
        // screen.
        Vector2 centre = Screen::PixelsToLogical({w.w / 2.0f, w.h / 2.0f});
        EXPECT_FLOAT_EQ(centre.x, 360);
        EXPECT_FLOAT_EQ(centre.y, 640);
    }
    EXPECT_THROW(Screen::SetSize(0, 100), std::invalid_argument);
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
}

// The numbers -1 and -2 are checked as well as the names, so the values of the constants are fixed
// too.
TEST(ScreenSleep, StartsWithTheSystemSettingAndResetsToIt) {
    EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::GetSleepTimeout(), -1);
    Screen::Reset();
    EXPECT_EQ(Screen::GetSleepTimeout(), -2);
}

namespace {
// Clears the quit request before the UI fixture tears down, so that it does not reach the next
// test.
struct ApplicationTest : UiFixture {
    void TearDown() override {
        Application::Reset();
        UiFixture::TearDown();
    }
};
} // namespace

TEST_F(ApplicationTest, QuitIsARequestTheHostReadsAndFocusFollowsTheWorld) {
    EXPECT_FALSE(Application::IsQuitting());
    Application::Quit();
    Step();
    EXPECT_TRUE(Application::IsQuitting()) << "quitting does not stop the frame loop by itself";
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitting());

    EXPECT_TRUE(Application::IsFocused());
    // Focus is set on the World and only read through Application.
    World::Instance().SetFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    World::Instance().SetFocus(true);
    EXPECT_FALSE(Application::IsEditor());
}
