#include "XvfbServer.h"

#include "Scripts/Managers/GameController.h"
#include "app/WindowHost.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread of the process: the game's and Mesa's
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// What the game at rest in the main room costs a battery: the share of one core it keeps
// busy while it runs at its own pace (30 frames a second, waiting in between) in a window on
// Xvfb, and the memory it holds. The X server's own work is another process and not counted.
void WindowMainRoomAtRest(benchmark::State& state) {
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
    Engine::Log::SetQuiet(true);
    const auto prefs =
        std::filesystem::temp_directory_path() / ("zandor-bench-rest-" + std::to_string(::getpid()));
    App::Options options;
    options.content = ZANDOR_CONTENT_DIR;
    options.prefs = prefs;
    options.speech = "scripted";
    App::WindowHost host(options);
    if (!host.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double redrawn = 0;
    long frames = 0;
    const auto runFor = [&](double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            host.Step();
            redrawn += Engine::Sdl::SceneRenderer::Retained().redrawnArea;
            ++frames;
            host.WaitForNextFrame();
        }
    };
    // Start-up, the loading screen and the greeting's first seconds.
    runFor(4);
    redrawn = 0;
    frames = 0;
    auto* controller = Zandor::Managers::GameController::Instance();
    if (!controller || !controller->SceneLoaded() ||
        Engine::SceneManager::GetActiveSceneName() != "RoomMain") {
        state.SkipWithError("the main room did not open");
        return;
    }
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuBegan = CpuSeconds();
        const auto began = std::chrono::steady_clock::now();
        runFor(10);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        cpu += CpuSeconds() - cpuBegan;
        wall += took.count();
        state.SetIterationTime(took.count());
    }
    state.counters["cpu_pct"] = wall > 0 ? 100 * cpu / wall : 0;
    state.counters["rss_mb"] = ResidentMegabytes();
    // The share of the screen drawn again in an average frame.
    state.counters["redrawn_pct"] =
        frames ? 100 * redrawn / frames /
                     (Engine::Sdl::SceneRenderer::LogicalWidth * Engine::Sdl::SceneRenderer::LogicalHeight)
               : 0;
    host.Close();
    std::filesystem::remove(prefs);
}
BENCHMARK(WindowMainRoomAtRest)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
