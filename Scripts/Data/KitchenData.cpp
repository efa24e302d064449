#include "Scripts/Data/KitchenData.h"

#include "Scripts/Data/DrawDistinct.h"

#include <algorithm>
#include <string>

namespace Trevam::Data {

using namespace Zandor::Data;

const KitchenLevel& KitchenData::LevelFor(int currentLevel) const {
    if (currentLevel == 3) return Level3;
    if (currentLevel == 2) return Level2;
    return Level1;
}

std::vector<std::shared_ptr<KitchenFood>> KitchenData::GetKitchenFood(int amount) const {
    return DrawDistinct(Foods, amount);
}

void KitchenData::Fields(Engine::FieldVisitor& v) {
    v.AtLeastOne("Foods", Foods);
    v.Required("Level1", Level1);
    v.Required("Level2", Level2);
    v.Required("Level3", Level3);
}

void KitchenData::Check(const Engine::JsonNode& root) const {
    // Every food the pet asks for leaves the table for the rest of the visit, so the rows of
    // levels 2 and 3 are built from what is left; the last row must still find a food.
    const auto eaten = [](const KitchenLevel& level) {
        return std::min(level.foodsToEat, level.foodsOptions);
    };
    const int needed = eaten(Level1) + eaten(Level2) + 1;
    if (static_cast<int>(Foods.size()) < needed)
        root["Foods"].Fail("the levels ask for up to " + std::to_string(needed - 1) +
                           " different foods before the last row is built, so at least " +
                           std::to_string(needed) + " foods are needed; there are " +
                           std::to_string(Foods.size()));
}

} // namespace Trevam::Data
