#pragma once
#include "Scripts/Data/Records/Level.h"

#include <cstdint>

namespace Zandor::Data {

// A Cups level: how long the shuffle runs and how fast.
class LevelCups : public Level {
public:
    int32_t movementsAmount = 0; // shuffle steps
    float animDuration = 1;      // seconds per step

    void Read(const Engine::JsonNode& node) override;
};

} // namespace Zandor::Data
