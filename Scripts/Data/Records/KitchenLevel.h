#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <cstdint>

namespace Zandor::Data {

// One level of the kitchen: how many plates stand in the row and how many foods the pet eats.
class KitchenLevel {
public:
    int32_t foodsToEat = 0;
    int32_t foodsOptions = 0;

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Zandor::Data
