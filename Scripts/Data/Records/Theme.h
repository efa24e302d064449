#pragma once
#include "Scripts/Data/Records/Item.h"
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zandor::Data {

// A named set of items that levels draw from.
class Theme {
public:
    std::string id;
    std::vector<std::shared_ptr<Item>> items;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<Item>>> poolItems; // run time, over items

    const std::vector<std::shared_ptr<Item>>& Items() const { return items; }

    // The next item of the theme's pool, as a copy (see Item::Clone).
    std::shared_ptr<Item> GetRandomItem();

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
