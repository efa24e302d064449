/*
 * Binds the item catalogue to its keys and serves random picks from it in three ways. Bingo, Match
 * and Memory themes come from pools kept between calls, guess themes from an independent draw, and
 * questions and foods from DrawDistinct, which works on a copy and leaves the catalogue intact.
 */
#include "Scripts/Data/Items/ItemData.h"

#include "Scripts/Data/DrawDistinct.h"

#include "engine/core/Random.h"

namespace Trevam::Items {

std::shared_ptr<ThemeBingo> ItemData::GetRandomBingoTheme() {
    if (!poolBingo) poolBingo.emplace(BingoThemes);
    return poolBingo->GetRandom();
}

std::shared_ptr<ItemTheme> ItemData::GetRandomMatchTheme() {
    if (!poolMatch) poolMatch.emplace(Themes);
    return poolMatch->GetRandom();
}

std::shared_ptr<ThemeMemory> ItemData::GetRandomMemoryTheme() {
    if (!poolMemory) poolMemory.emplace(MemoryThemes);
    return poolMemory->GetRandom();
}

std::shared_ptr<ThemeQuestion> ItemData::GetRandomGuessTheme() const {
    // With no themes there is no valid index to draw.
    if (GuessThemes.empty()) return nullptr;
    // Range must exclude its upper bound here: 3 themes give index 0, 1 or 2.
    return GuessThemes[Engine::Random::Range(0, static_cast<int>(GuessThemes.size()))];
}

std::vector<std::shared_ptr<ItemQuestion>> ItemData::GetQuizQuestions(int amount) const {
    return Data::DrawDistinct(QuizQuestions, amount);
}

std::vector<std::shared_ptr<ItemFood>> ItemData::GetKitchenFood(int amount) const {
    return Data::DrawDistinct(KitchenFood, amount);
}

void ItemData::Fields(Engine::FieldVisitor& v) {
    v.AtLeastOne("BingoThemes", BingoThemes);
    v.AtLeastOne("Themes", Themes);
    v.AtLeastOne("MemoryThemes", MemoryThemes);
    v.Required("GuessThemes", GuessThemes);
    v.Required("QuizQuestions", QuizQuestions);
    v.Required("KitchenFood", KitchenFood);
    v.Required("medals", medals);
}

} // namespace Trevam::Items
