#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The store lives in memory-backed storage where there is some: the once-a-second save
// of the needs is measured by the store's own benchmark, not here.
std::filesystem::path StorePath() {
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return dir / ("zandor-bench-" + std::to_string(::getpid()) + ".sqlite3");
}

App::Options BenchOptions() {
    App::Options o;
    o.headless = true;
    o.prefs = StorePath();
    o.content = ZANDOR_CONTENT_DIR;
    return o;
}

struct Quiet {
    Quiet() { Engine::Log::SetQuiet(true); }
};

// One frame of the main scene with the main room open and nothing happening.
void MainSceneIdleFrame(benchmark::State& state) {
    static Quiet quiet;
    App::Options options = BenchOptions();
    App::GameHost host(options);
    host.Boot();
    for (int i = 0; i < 30 * 10; ++i) host.Frame(); // start-up, greeting
    for (auto _ : state) host.Frame();
    host.Shutdown();
    std::filesystem::remove(*options.prefs);
}
BENCHMARK(MainSceneIdleFrame);

// A whole simulated day of the idle main room.
void MainSceneSimulatedDay(benchmark::State& state) {
    static Quiet quiet;
    for (auto _ : state) {
        App::Options options = BenchOptions();
        App::GameHost host(options);
        host.Boot();
        for (long f = 0; f < 30L * 86400; ++f) host.Frame();
        host.Shutdown();
        std::filesystem::remove(*options.prefs);
    }
}
BENCHMARK(MainSceneSimulatedDay)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
