#pragma once
#include "Scripts/Data/Records/Level.h"

namespace Zandor::Data {

// A Memory level: nothing beyond the board and its themes.
class LevelMemory : public Level {
public:
    void Read(const Engine::JsonNode& node) override;
};

} // namespace Zandor::Data
