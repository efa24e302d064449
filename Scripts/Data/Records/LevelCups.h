#pragma once
#include "engine/scene/FieldVisitor.h"
#include "Scripts/Data/Records/Level.h"

#include <cstdint>

namespace Zandor::Data {

// A Cups level: how long the shuffle runs and how fast.
class LevelCups : public Level {
public:
    int32_t movementsAmount = 0; // shuffle steps
    float animDuration = 1;      // seconds per step

    void Fields(Engine::FieldVisitor& v) override;
};

} // namespace Zandor::Data
