#pragma once
#include "Scripts/Data/Items/ItemBingo.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A theme of the Bingo catalogue.
class ThemeBingo {
public:
    std::string id;
    std::vector<std::shared_ptr<ItemBingo>> items;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
