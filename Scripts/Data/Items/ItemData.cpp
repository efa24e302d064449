#include "Scripts/Data/Items/ItemData.h"

#include "Scripts/Data/ContentReader.h"
#include "Scripts/Data/DrawDistinct.h"

#include "engine/core/Random.h"

namespace Trevam::Items {

using Data::ContentReader;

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
    if (GuessThemes.empty()) return nullptr;
    return GuessThemes[Engine::Random::Range(0, static_cast<int>(GuessThemes.size()))];
}

std::vector<std::shared_ptr<ItemQuestion>> ItemData::GetQuizQuestions(int amount) const {
    return Data::DrawDistinct(QuizQuestions, amount);
}

std::vector<std::shared_ptr<ItemFood>> ItemData::GetKitchenFood(int amount) const {
    return Data::DrawDistinct(KitchenFood, amount);
}

void ItemData::Read(const Engine::JsonNode& root) {
    root.CheckKeys(
        {"BingoThemes", "Themes", "MemoryThemes", "GuessThemes", "QuizQuestions", "KitchenFood", "medals"});
    using Count = ContentReader::Count;
    BingoThemes = ContentReader::Records<ThemeBingo>(root, "BingoThemes", Count::AtLeastOne);
    Themes = ContentReader::Records<ItemTheme>(root, "Themes", Count::AtLeastOne);
    MemoryThemes = ContentReader::Records<ThemeMemory>(root, "MemoryThemes", Count::AtLeastOne);
    GuessThemes = ContentReader::Records<ThemeQuestion>(root, "GuessThemes");
    QuizQuestions = ContentReader::Records<ItemQuestion>(root, "QuizQuestions");
    KitchenFood = ContentReader::Records<ItemFood>(root, "KitchenFood");
    medals = ContentReader::Records<MedalData>(root, "medals");
}

} // namespace Trevam::Items
