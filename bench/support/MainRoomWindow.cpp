/*
 * Brings up a virtual X server, points SDL at it through environment variables and steps the real
 * window host until the given seconds have passed. The variables are set before the host opens,
 * because SDL reads them when it starts. Elapsed time alone proves nothing, so success is decided
 * by the scene that is then active.
 */
#include "MainRoomWindow.h"

#include "Scripts/Managers/GameController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

MainRoomWindow::MainRoomWindow(const std::string& name, bool vsync)
    : prefs(std::filesystem::temp_directory_path() /
            ("zandor-bench-" + name + "-" + std::to_string(::getpid()))) {
    // With vsync wanted, the environment is left as it stands.
    if (!vsync) setenv("SDL_RENDER_VSYNC", "0", 1);
}

MainRoomWindow::~MainRoomWindow() {
    // No host exists if the server failed to start. The game closes before its saved state is
    // removed.
    if (host) host->Close();
    std::filesystem::remove(prefs);
}

bool MainRoomWindow::Open(double seconds, const std::function<void()>& afterStep, std::string& error) {
    if (!server.Start(1280, 1024, error)) return false;
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Log::SetQuiet(true);
    App::Options options;
    options.content = ZANDOR_CONTENT_DIR;
    options.prefs = prefs;
    options.speech = "scripted";
    host = std::make_unique<App::WindowHost>(options);
    if (!host->Open(error)) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        host->Step();
        if (afterStep) afterStep();
        host->WaitForNextFrame();
    }
    auto* controller = Zandor::Managers::GameController::Instance();
    if (!controller || !controller->SceneLoaded() ||
        Engine::SceneManager::GetActiveSceneName() != "RoomMain") {
        error = "the main room did not open";
        return false;
    }
    return true;
}
