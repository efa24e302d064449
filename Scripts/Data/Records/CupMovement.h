#pragma once
#include "Scripts/Data/Records/CupMove.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <vector>

namespace Zandor::Data {

// One shuffle step: its moves all happen at the same time.
class CupMovement {
public:
    std::vector<CupMove> moves;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
