#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Pet/StatusBar.h"
#include "app/WindowHost.h"
#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Rect.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;

// The real window host on SDL's dummy video driver, which needs no display: SDL's own
// event queue, its renderer's letterbox and the sound device's thread all run as they do
// on a desktop.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() /
              ("zandor-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.content = ZANDOR_CONTENT_DIR;
        options.prefs = dir / "prefs.sqlite3";
        sink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Engine::Log::RemoveSink(sink);
        std::filesystem::remove_all(dir);
    }

    // Puts an event on SDL's queue as the system would, so that the renderer's letterbox
    // applies to it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Click(Uint32 type, uint32_t windowId, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    App::Options options;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(WindowHostTest, OpensAWindowRunsTheGameAndQuitsInOrderWhenTheWindowCloses) {
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    // Booting reset the engine's screen; the host gave it the window's size again.
    auto size = host.Window().DrawableSize();
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(Engine::Screen::Width(), size.width);
    EXPECT_EQ(Engine::Screen::Height(), size.height);
    EXPECT_LT(size.width, size.height);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.Step());
    EXPECT_GT(Engine::World::Instance().ObjectCount(), 0u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(host.Step());
    EXPECT_FALSE(host.Window().IsOpen());
    EXPECT_EQ(Engine::World::Instance().ObjectCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    EXPECT_FALSE(host.Step());
}

// The game keeps the display awake while it plays and lets it sleep after good night; the
// window passes that on to the system through its screen saver.
TEST_F(WindowHostTest, TheDisplaySleepsOnlyWhenTheGameLetsIt) {
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    ASSERT_TRUE(host.Step());
    ASSERT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep) << "set by the game as it starts";
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    struct Case {
        int timeout;
        bool screenSaver;
    };
    const Case cases[] = {
        {Engine::SleepTimeout::SystemSetting, true},
        {Engine::SleepTimeout::NeverSleep, false},
        {60, true}, // a number of seconds is the system's to keep
        {Engine::SleepTimeout::NeverSleep, false},
    };
    for (const auto& c : cases) {
        Engine::Screen::SetSleepTimeout(c.timeout);
        ASSERT_TRUE(host.Step());
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.screenSaver) << c.timeout;
    }
    host.Close();
}

TEST_F(WindowHostTest, AClickOnTheResizedWindowLandsThroughTheLetterbox) {
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    // Wider than the portrait screen: bars of 225 pixels on either side.
    SDL_SetWindowSize(host.Window().Handle(), 900, 800);
    ASSERT_TRUE(host.Step());
    ASSERT_EQ(Engine::Screen::Width(), 900);
    ASSERT_EQ(Engine::Screen::Height(), 800);

    Push(Click(SDL_MOUSEBUTTONDOWN, host.Window().Id(), 325, 200));
    ASSERT_TRUE(host.Step());
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_EQ(Engine::Input::MousePosition().XY(), Vector2(325, 600));
    Push(Click(SDL_MOUSEBUTTONUP, host.Window().Id(), 325, 200));
    ASSERT_TRUE(host.Step());
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = host.Window().Id();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(lost);
    ASSERT_TRUE(host.Step());
    EXPECT_FALSE(Engine::World::Instance().HasFocus());
    host.Close();
    Engine::World::Instance().SetFocus(true);
}

// A tablet's squat 4:3 screen and a landscape 16:9 window: the HUD's canvas matches the
// screen's height, so the footer's need bars and the level bar are all on screen, whole,
// sized to the height and centred between bars; a phone's 9:16 screen keeps the scene's own
// weight. The weight is what sizes them: the scene's own halfway weight on the squat and
// landscape screens makes them larger and pushes the level bar off the top.
TEST_F(WindowHostTest, TheHudMatchesTheHeightOfSquatAndLandscapeScreens) {
    struct Case {
        const char* shape;
        int width, height;
        float match;
    };
    const Case cases[] = {
        {"4:3 tablet", 768, 1024, 1.0f},
        {"16:9 landscape", 1280, 720, 1.0f},
        {"9:16 phone", 720, 1280, 0.5f},
    };
    options.scene = "MainScene";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        App::WindowHost host(options);
        std::string error;
        ASSERT_TRUE(host.Open(error)) << error;
        SDL_SetWindowSize(host.Window().Handle(), c.width, c.height);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(host.Step());
        auto* gui = Zandor::Managers::GUIManager::Instance();
        ASSERT_NE(gui, nullptr);
        auto* scaler = gui->gameObject()->GetComponent<Engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        auto* level = gui->objLevelInfo->transform()->Find("levelBar");
        ASSERT_NE(level, nullptr);
        std::vector<Engine::GameObject*> parts{gui->objFooter, level->gameObject()};
        for (auto* need : {gui->barSocial, gui->barHunger, gui->barBathroom, gui->barFun})
            parts.push_back(need->gameObject());

        // Pixels a layout point: the height's ratio when matching it, else the geometric mean
        // of the two ratios.
        const float across = c.width / 720.0f, up = c.height / 1280.0f;
        const float letterbox = std::min(across, up);
        const float left = (c.width - 720 * letterbox) / 2, bottom = (c.height - 1280 * letterbox) / 2;
        // A part's rectangle on screen, in pixels from the bottom-left.
        auto onScreen = [](Engine::GameObject* part) {
            const auto* t = part->transform();
            const auto r = Engine::Rect::Of(*t);
            const auto a = Engine::Screen::LogicalToPixels(t->TransformPoint(Engine::Vector3(r.min())).XY());
            const auto b = Engine::Screen::LogicalToPixels(t->TransformPoint(Engine::Vector3(r.max())).XY());
            return Engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        auto whole = [&](const Engine::Rect& r) {
            const float e = 0.5f;
            return r.x >= left - e && r.y >= bottom - e && r.x + r.width <= c.width - left + e &&
                   r.y + r.height <= c.height - bottom + e;
        };
        for (auto* part : parts) {
            SCOPED_TRACE(part->name);
            const float matched = c.match == 1.0f ? up : std::sqrt(across * up);
            const auto r = onScreen(part);
            ASSERT_GT(part->transform()->sizeDelta.x, 0);
            EXPECT_NEAR(r.width, part->transform()->sizeDelta.x * part->transform()->lossyScale().x /
                                     scaler->gameObject()->transform()->lossyScale().x * matched,
                        0.05f);
            EXPECT_TRUE(whole(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }

        Engine::Sdl::SdlWindow::Frame frame;
        ASSERT_TRUE(host.Window().ReadFrame(frame, error)) << error;
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        const bool bars = c.width * 1280 != c.height * 720;
        const uint32_t bar = frame.At(0, 0);
        for (auto* part : parts) {
            SCOPED_TRACE(part->name);
            const auto at = Engine::Screen::LogicalToPixels(part->transform()->position().XY());
            const int x = static_cast<int>(at.x), y = c.height - 1 - static_cast<int>(at.y);
            ASSERT_TRUE(x >= 0 && x < c.width && y >= 0 && y < c.height) << x << "," << y;
            if (bars) EXPECT_NE(frame.At(x, y), bar) << "drawn, not a bar beside the screen";
        }

        if (c.match != 0.5f) {
            // As the scene had it, before the canvas was adjusted to the screen.
            std::vector<Engine::Rect> matched;
            for (auto* part : parts)
                matched.push_back(onScreen(part));
            scaler->matchWidthOrHeight = 0.5f;
            ASSERT_TRUE(host.Step());
            const float larger = std::sqrt(across * up) / up;
            for (size_t i = 0; i < parts.size(); ++i) {
                SCOPED_TRACE(parts[i]->name);
                EXPECT_NEAR(onScreen(parts[i]).width, matched[i].width * larger, 0.05f);
            }
            EXPECT_FALSE(whole(onScreen(level->gameObject())));
        }
        host.Close();
    }
}

TEST_F(WindowHostTest, TheWindowShowsTheGame) {
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(host.Step());
    const auto png = dir / "frame.png";
    ASSERT_TRUE(host.Window().WritePng(png, error)) << error;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(frame, nullptr);
    auto size = host.Window().DrawableSize();
    EXPECT_EQ(frame->w, size.width);
    EXPECT_EQ(frame->h, size.height);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(frame->pixels);
    for (int y = 0; y < frame->h; y += 4)
        for (int x = 0; x < frame->w; x += 4)
            colours.insert(*reinterpret_cast<const Uint32*>(pixels + y * frame->pitch + x * 4));
    SDL_FreeSurface(frame);
    // More than the background: something of the game is drawn.
    EXPECT_GT(colours.size(), 3u);
}

TEST_F(WindowHostTest, SoundPlaysWhereThereIsADeviceAndTheGameGoesOnSilentlyWhereThereIsNone) {
    struct Case {
        const char* driver;
        bool sound;
    };
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        log.clear();
        App::WindowHost host(options);
        std::string error;
        ASSERT_TRUE(host.Open(error)) << error;
        EXPECT_EQ(host.Sound().IsOpen(), c.sound) << c.driver;
        if (c.sound) {
            EXPECT_GT(host.Sound().SampleRate(), 0);
            EXPECT_GT(host.Sound().Channels(), 0);
        } else {
            EXPECT_TRUE(Logged("plays silently")) << c.driver;
        }
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(host.Step()) << c.driver;
        host.Close();
    }
}

} // namespace
