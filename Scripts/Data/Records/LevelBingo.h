#pragma once
#include "engine/scene/FieldVisitor.h"
#include "Scripts/Data/Records/Level.h"

#include <cstdint>

namespace Zandor::Data {

// A Bingo level: the size of the calling pool and how long each call stays current.
class LevelBingo : public Level {
public:
    int32_t poolSize = 0;   // items in the calling pool
    float cardDuration = 4; // seconds each call is shown

    void Fields(Engine::FieldVisitor& v) override;
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Zandor::Data
