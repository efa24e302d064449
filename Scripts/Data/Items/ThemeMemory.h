#pragma once
#include "Scripts/Data/Items/ItemMemory.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A theme of the Memory catalogue.
class ThemeMemory {
public:
    std::string id;
    std::vector<std::shared_ptr<ItemMemory>> items;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
