#pragma once
#include "Scripts/Data/ContentDatabase.h"
#include "Scripts/Data/Records/KitchenFood.h"
#include "Scripts/Data/Records/KitchenLevel.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <vector>

namespace Trevam::Data {

// The kitchen's foods and its three levels.
class KitchenData : public ContentDatabase<KitchenData> {
public:
    static constexpr const char* TypeName = "KitchenData";
    static constexpr const char* Path = "Config/KitchenData";
    static constexpr int MaxLevels = 3;

    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> Foods;
    Zandor::Data::KitchenLevel Level1;
    Zandor::Data::KitchenLevel Level2;
    Zandor::Data::KitchenLevel Level3;

    const std::vector<std::shared_ptr<Zandor::Data::KitchenFood>>& KitchenFoods() const { return Foods; }

    // Levels 2 and 3 have their own values; every other number reads level 1.
    int FoodsToEatAmount(int currentLevel) const { return LevelFor(currentLevel).foodsToEat; }
    int FoodsOptionsAmount(int currentLevel) const { return LevelFor(currentLevel).foodsOptions; }

    // `amount` distinct foods in random order (all of them, when more are asked for than exist).
    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> GetKitchenFood(int amount) const;

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& root) const;

private:
    const Zandor::Data::KitchenLevel& LevelFor(int currentLevel) const;
};

} // namespace Trevam::Data
