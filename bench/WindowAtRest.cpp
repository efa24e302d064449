#include "MainRoomWindow.h"

#include "engine/backends/sdl/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/resource.h>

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
    MainRoomWindow window("rest", true);
    double redrawn = 0;
    long frames = 0;
    const auto count = [&] {
        redrawn += Engine::Sdl::SceneRenderer::Retained().redrawnArea;
        ++frames;
    };
    std::string error;
    if (!window.Open(4, count, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& host = window.Host();
    const auto runFor = [&](double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            host.Step();
            count();
            host.WaitForNextFrame();
        }
    };
    redrawn = 0;
    frames = 0;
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
}
BENCHMARK(WindowMainRoomAtRest)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
