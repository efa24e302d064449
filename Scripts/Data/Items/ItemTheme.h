#pragma once
#include "Scripts/Data/Items/ItemMatch.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A theme of the Match catalogue, with the layout its cards are placed on.
class ItemTheme {
public:
    std::string id;
    std::shared_ptr<Engine::Template> Anchors;
    std::vector<std::shared_ptr<ItemMatch>> items;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
