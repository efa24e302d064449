#include "MainRoomWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// One turn of the window host with the main room open and nothing happening: SDL's events,
// the frame of the world, the drawing of every object and its presentation in an X window
// (on Xvfb, which draws in memory as a display without a graphics card would).
void WindowMainRoomFrame(benchmark::State& state) {
    MainRoomWindow window("window", false);
    std::string error;
    if (!window.Open(4, {}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& host = window.Host();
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
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    }
}
BENCHMARK(WindowMainRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
