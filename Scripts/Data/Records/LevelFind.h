#pragma once
#include "engine/scene/FieldVisitor.h"
#include "Scripts/Data/Records/Level.h"

#include <cstdint>

namespace Zandor::Data {

// A Find level: how many copies of the called item the crowd hides, its decoys, and the clock.
class LevelFind : public Level {
public:
    int32_t correctItemsAmount = 0; // copies of the called item, and finds needed
    int32_t repeatedItems = 0;      // decoy groups before fresh distractors
    int32_t repeatAmount = 0;       // repetitions within a decoy group
    float timerDuration = 0;        // seconds

    void Fields(Engine::FieldVisitor& v) override;
};

} // namespace Zandor::Data
