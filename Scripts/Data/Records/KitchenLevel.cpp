#include "Scripts/Data/Records/KitchenLevel.h"

namespace Zandor::Data {

void KitchenLevel::Fields(Engine::FieldVisitor& v) {
    v.Required("foodsToEat", foodsToEat);
    v.Required("foodsOptions", foodsOptions);
}

void KitchenLevel::Check(const Engine::JsonNode& node) const {
    // An empty row gives the pet nothing to ask for, and a level with nothing to eat never starts.
    if (foodsOptions < 1) node["foodsOptions"].Fail("a row needs at least one plate");
    if (foodsToEat < 1) node["foodsToEat"].Fail("a level needs at least one food to eat");
}

} // namespace Zandor::Data
