#include "XvfbServer.h"

#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#undef None
#undef Bool
#undef True
#undef False
#undef Status

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Sdl::SdlWindow;
using Zandor::Managers::GameController;
using Zandor::Managers::GUIManager;

// The real window backend on a real X server (a virtual one): SDL's X11 driver, its
// renderer in an X window, input coming through SDL's own event queue.
class XvfbWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        std::string error;
        ASSERT_TRUE(server.Start(1280, 1024, error)) << error;
        Set("DISPLAY", server.Display().c_str());
        Set("WAYLAND_DISPLAY", nullptr);
        Set("SDL_VIDEODRIVER", "x11");
        Set("SDL_AUDIODRIVER", "dummy");
#if defined(__SANITIZE_ADDRESS__)
        // Without a graphics card SDL draws through Mesa's software GL, whose driver keeps
        // memory it never frees and is unloaded before the leak checker could name it; under
        // the sanitizers the window draws with SDL's own software renderer instead.
        Set("SDL_RENDER_DRIVER", "software");
        Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
#endif
        dir = fs::temp_directory_path() / ("zandor-xvfb-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.content = ZANDOR_CONTENT_DIR;
        options.prefs = dir / "prefs.sqlite3";
    }
    void TearDown() override {
        if (sink) Engine::Log::RemoveSink(sink);
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (!dir.empty()) fs::remove_all(dir);
    }

    void Set(const char* name, const char* value) {
        if (!saved.contains(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // Plays the game in real time until `done` holds; false when it does not come within
    // the time a loaded machine may need.
    static bool StepUntil(App::WindowHost& host, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!host.Step()) return false;
            if (done()) return true;
            host.WaitForNextFrame();
        }
        return false;
    }

    // A press or release of the left button where the window shows an object, put on SDL's
    // queue as the X server's own event would come.
    static void Click(App::WindowHost& host, Uint32 type, const Engine::GameObject& object) {
        const auto centre = Engine::Camera::ScreenCentreOf(object);
        const auto drawn = host.Window().DrawableSize();
        int w = 0, h = 0;
        SDL_GetWindowSize(host.Window().Handle(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = host.Window().Id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        // The engine's screen is the drawn pixels with y up; the event is in window points.
        e.button.x = int(centre.x * float(w) / float(drawn.width));
        e.button.y = int((float(drawn.height) - centre.y) * float(h) / float(drawn.height));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // The share of pixels in a square round an object's centre that changed between frames.
    static double Changed(const SdlWindow::Frame& before, const SdlWindow::Frame& after,
                          const Engine::GameObject& object, int half) {
        const auto centre = Engine::Camera::ScreenCentreOf(object);
        const int cx = int(centre.x), cy = after.height - int(centre.y);
        int changed = 0, n = 0;
        for (int y = std::max(cy - half, 0); y < std::min(cy + half, after.height); ++y)
            for (int x = std::max(cx - half, 0); x < std::min(cx + half, after.width); ++x, ++n)
                changed += before.At(x, y) != after.At(x, y);
        return n ? double(changed) / n : 0;
    }

    XvfbServer server;
    std::vector<std::string> log;
    int sink = 0;
    std::map<std::string, std::optional<std::string>> saved;
    fs::path dir;
    App::Options options;
};

TEST_F(XvfbWindowTest, ATapOnTheSocialBarOpensTheSocialMenuInTheWindow) {
    sink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& line) { log.push_back(line); });
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    ASSERT_TRUE(StepUntil(host, [] {
        auto* controller = GameController::Instance();
        return controller && controller->SceneLoaded() &&
               Engine::SceneManager::GetActiveSceneName() == "RoomMain";
    })) << "the main room did not open";
    // The frame just drawn is the main room's first without the loading screen, and the
    // host says so once (start-up is measured by that line).
    EXPECT_EQ(std::count(log.begin(), log.end(), App::WindowHost::RoomShownLine), 1);
    auto* gui = GUIManager::Instance();
    ASSERT_NE(gui, nullptr);
    auto* bar = Engine::GameObject::Find("barSocial");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(gui->objOptionsSocial, nullptr);
    ASSERT_FALSE(gui->objOptionsSocial->activeInHierarchy());

    SdlWindow::Frame before;
    ASSERT_TRUE(host.Window().ReadFrame(before, error)) << error;
    const auto size = host.Window().DrawableSize();
    ASSERT_EQ(before.width, size.width);
    ASSERT_EQ(before.height, size.height);

    Click(host, SDL_MOUSEBUTTONDOWN, *bar);
    ASSERT_TRUE(host.Step());
    Click(host, SDL_MOUSEBUTTONUP, *bar);
    ASSERT_TRUE(StepUntil(host, [&] { return gui->objOptionsSocial->activeInHierarchy(); }))
        << "the tap did not open the social menu";
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain");

    SdlWindow::Frame after;
    ASSERT_TRUE(host.Window().ReadFrame(after, error)) << error;
    // The frame read back shows the menu: every topic's picture where there was room
    // before, and the social bar drawn as selected.
    for (const char* topic :
         {"btnChatMusic", "btnChatBike", "btnChatGames", "btnChatFood", "btnChatAnimals"}) {
        auto* button = Engine::GameObject::Find(topic);
        ASSERT_NE(button, nullptr) << topic;
        EXPECT_GT(Changed(before, after, *button, 30), 0.3) << topic;
    }
    EXPECT_GT(Changed(before, after, *bar, 20), 0.3);
    host.Close();
    EXPECT_EQ(std::count(log.begin(), log.end(), App::WindowHost::RoomShownLine), 1);
}

// Where the window is given only the parts drawn again, what it shows after some seconds of
// a breathing, blinking pet is still the whole frame, not what was left of an older one.
TEST_F(XvfbWindowTest, AWindowGivenOnlyItsChangedPartsShowsTheWholeFrame) {
    App::WindowHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    ASSERT_TRUE(StepUntil(host, [] {
        auto* controller = GameController::Instance();
        return controller && controller->SceneLoaded() &&
               Engine::SceneManager::GetActiveSceneName() == "RoomMain";
    })) << "the main room did not open";
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil(host, [&] { return std::chrono::steady_clock::now() - began > std::chrono::seconds(3); }));
    ASSERT_TRUE(host.Step());

    // What the X server itself shows in the window, asked through the Xlib that SDL's X11
    // driver has loaded already.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(host.Window().Handle(), &wm));
    const auto size = host.Window().DrawableSize();
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    ASSERT_NE(x11, nullptr);
    using GetImage = XImage* (*)(Display*, ::Window, int, int, unsigned, unsigned, unsigned long, int);
    auto getImage = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
    XImage* image = getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, size.width, size.height, ~0UL, ZPixmap);
    ASSERT_NE(image, nullptr);
    std::vector<uint8_t> shown(size_t(size.width) * size_t(size.height) * 4);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const unsigned long p = image->f.get_pixel(image, x, y);
            uint8_t* q = &shown[(size_t(y) * size.width + x) * 4];
            q[0] = (p >> 16) & 255, q[1] = (p >> 8) & 255, q[2] = p & 255, q[3] = 255;
        }
    image->f.destroy_image(image);
    dlclose(x11);

    SdlWindow::Frame whole;
    ASSERT_TRUE(host.Window().ReadFrame(whole, error)) << error;
    ASSERT_EQ(whole.rgba.size(), shown.size());
    long differ = 0;
    for (size_t i = 0; i < shown.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(shown[i + c]) - int(whole.rgba[i + c])) > 8) {
                ++differ;
                break;
            }
    EXPECT_LT(double(differ) / double(size_t(size.width) * size_t(size.height)), 0.002);
    host.Close();
}

} // namespace
