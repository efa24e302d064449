#pragma once
#include "Scripts/Data/Records/CupMove.h"

#include "engine/json/JsonNode.h"

#include <vector>

namespace Zandor::Data {

// One shuffle step: its moves all happen at the same time.
class CupMovement {
public:
    std::vector<CupMove> moves;

    void Read(const Engine::JsonNode& node);
};

} // namespace Zandor::Data
