#pragma once
#include "Scripts/Data/Records/ItemQuestion.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <string>
#include <vector>

namespace Zandor::Data {

// The questions of one Guess or Quiz theme.
class ThemeQuestions {
public:
    std::string id;
    std::vector<std::shared_ptr<ItemQuestion>> items;

    // min(amount, number of questions) distinct questions in random order.
    std::vector<std::shared_ptr<ItemQuestion>> GetQuestions(int amount) const;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
