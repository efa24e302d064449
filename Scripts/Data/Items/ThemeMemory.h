#pragma once
#include "Scripts/Data/Items/ItemMemory.h"

#include "engine/json/JsonNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A theme of the Memory catalogue.
class ThemeMemory {
public:
    std::string id;
    std::vector<std::shared_ptr<ItemMemory>> items;

    void Read(const Engine::JsonNode& node);
};

} // namespace Trevam::Items
