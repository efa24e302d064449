/*
 * Steps the world by a fixed, rounded frame time: 60 gives 16,666,667 ns, and 0 falls back to 30.
 */
#include "engine/backends/null/SimulatedClock.h"

#include "engine/scene/World.h"

namespace Engine::Null {

SimulatedClock::SimulatedClock(int fps) : frameNanos((1'000'000'000LL + fps / 2) / (fps > 0 ? fps : 30)) {}

void SimulatedClock::Step() const { World::Instance().Frame(frameNanos); }

} // namespace Engine::Null
