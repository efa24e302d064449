#include "XvfbServer.h"

#include "Scripts/Managers/GameController.h"
#include "app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One turn of the window host with the main room open and nothing happening: SDL's events,
// the frame of the world, the drawing of every object and its presentation in an X window
// (on Xvfb, which draws in memory as a display without a graphics card would).
void WindowMainRoomFrame(benchmark::State& state) {
    XvfbServer server;
    std::string error;
    if (!server.Start(1280, 1024, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The time a frame takes, not the display's refresh it would wait for with vsync.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    Engine::Log::SetQuiet(true);
    const auto prefs =
        std::filesystem::temp_directory_path() / ("zandor-bench-window-" + std::to_string(::getpid()));
    App::Options options;
    options.content = ZANDOR_CONTENT_DIR;
    options.prefs = prefs;
    options.speech = "scripted";
    App::WindowHost host(options);
    if (!host.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Start-up, the loading screen and the greeting's first seconds, in real time.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < settle) {
        host.Step();
        host.WaitForNextFrame();
    }
    auto* controller = Zandor::Managers::GameController::Instance();
    if (!controller || !controller->SceneLoaded() ||
        Engine::SceneManager::GetActiveSceneName() != "RoomMain") {
        state.SkipWithError("the main room did not open");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(host.Window().Renderer(), &info);
    state.SetLabel(std::string("SDL ") + (info.name ? info.name : "?") + " renderer");
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        host.Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        frames.push_back(took.count() * 1000);
    }
    host.Close();
    std::filesystem::remove(prefs);
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    }
}
BENCHMARK(WindowMainRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
