#pragma once
#include "Scripts/Data/ContentDatabase.h"
#include "Scripts/Data/Items/ItemFood.h"
#include "Scripts/Data/Items/ItemQuestion.h"
#include "Scripts/Data/Items/ItemTheme.h"
#include "Scripts/Data/Items/MedalData.h"
#include "Scripts/Data/Items/ThemeBingo.h"
#include "Scripts/Data/Items/ThemeMemory.h"
#include "Scripts/Data/Items/ThemeQuestion.h"
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <optional>
#include <vector>

namespace Trevam::Items {

// A second item catalogue: Bingo, Match and Memory themes, spoken questions, foods and medals.
class ItemData : public Data::ContentDatabase<ItemData> {
public:
    static constexpr const char* TypeName = "ItemData";
    static constexpr const char* Path = "Config/Items";

    std::vector<std::shared_ptr<ThemeBingo>> BingoThemes;
    std::vector<std::shared_ptr<ItemTheme>> Themes;
    std::vector<std::shared_ptr<ThemeMemory>> MemoryThemes;
    std::vector<std::shared_ptr<ThemeQuestion>> GuessThemes;
    std::vector<std::shared_ptr<ItemQuestion>> QuizQuestions;
    std::vector<std::shared_ptr<ItemFood>> KitchenFood;
    std::vector<std::shared_ptr<MedalData>> medals;

    // Run time, made on first use.
    std::optional<Utils::RandomPool<std::shared_ptr<ThemeBingo>>> poolBingo;
    std::optional<Utils::RandomPool<std::shared_ptr<ItemTheme>>> poolMatch;
    std::optional<Utils::RandomPool<std::shared_ptr<ThemeMemory>>> poolMemory;

    std::shared_ptr<ThemeBingo> GetRandomBingoTheme();
    std::shared_ptr<ItemTheme> GetRandomMatchTheme();
    std::shared_ptr<ThemeMemory> GetRandomMemoryTheme();
    // Any theme, drawn afresh on every call (no pool), or nothing when there are none.
    std::shared_ptr<ThemeQuestion> GetRandomGuessTheme() const;
    // `amount` distinct entries in random order (all of them, when more are asked for than exist).
    std::vector<std::shared_ptr<ItemQuestion>> GetQuizQuestions(int amount) const;
    std::vector<std::shared_ptr<ItemFood>> GetKitchenFood(int amount) const;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
