#include "Scripts/Data/Records/KitchenLevel.h"

namespace Zandor::Data {

void KitchenLevel::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"foodsToEat", "foodsOptions"});
    foodsToEat = node.Require<int>("foodsToEat");
    foodsOptions = node.Require<int>("foodsOptions");
    // An empty row gives the pet nothing to ask for, and a level with nothing to eat never starts.
    if (foodsOptions < 1) node["foodsOptions"].Fail("a row needs at least one plate");
    if (foodsToEat < 1) node["foodsToEat"].Fail("a level needs at least one food to eat");
}

} // namespace Zandor::Data
