#include "Scripts/Data/KitchenData.h"

#include "Scripts/Data/ContentReader.h"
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

void KitchenData::Read(const Engine::JsonNode& root) {
    root.CheckKeys({"Foods", "Level1", "Level2", "Level3"});
    Foods = ContentReader::Records<KitchenFood>(root, "Foods", ContentReader::Count::AtLeastOne);
    ContentReader::Nested(root, "Level1", Level1);
    ContentReader::Nested(root, "Level2", Level2);
    ContentReader::Nested(root, "Level3", Level3);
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
