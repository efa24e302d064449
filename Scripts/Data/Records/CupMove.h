#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <cstdint>

namespace Zandor::Data {

// The cup standing at place indexOrigin moves to place indexDestination (places are 1-based).
class CupMove {
public:
    int32_t indexOrigin = 0;
    int32_t indexDestination = 0;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
