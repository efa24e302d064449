#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {
constexpr int64_t Frame30 = 1'000'000'000 / 30;

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::DeltaTime();
        transform()->localRotation = angle;
    }
};

void Reset() {
    World::Instance().Clear();
    Time::Reset();
}

// Frame cost of an empty scene.
void EmptyFrame(benchmark::State& state) {
    Reset();
    for (auto _ : state) World::Instance().Frame(Frame30);
    Reset();
}
BENCHMARK(EmptyFrame);

// Frame cost with N objects, each with one updating component.
void ObjectsFrame(benchmark::State& state) {
    Reset();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>();
    World::Instance().Frame(Frame30);
    for (auto _ : state) World::Instance().Frame(Frame30);
    Reset();
}
BENCHMARK(ObjectsFrame)->Arg(1000);

// One simulated hour of an idle scene at 30 fps.
void SimulatedHourIdle(benchmark::State& state) {
    for (auto _ : state) {
        Reset();
        for (int i = 0; i < 20; ++i) GameObject::Create("idle" + std::to_string(i))->AddComponent<Spinner>();
        for (int f = 0; f < 30 * 3600; ++f) World::Instance().Frame(Frame30);
    }
    Reset();
}
BENCHMARK(SimulatedHourIdle)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
