#pragma once
#include "Scripts/Data/Items/ItemQuestion.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A theme of spoken questions in the catalogue.
class ThemeQuestion {
public:
    std::string id;
    std::vector<std::shared_ptr<ItemQuestion>> items;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
