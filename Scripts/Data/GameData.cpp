#include "Scripts/Data/GameData.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Data {

using namespace Zandor::Data;

std::shared_ptr<Theme> GameData::GetThemeById(const std::string& themeId) const {
    for (const auto& theme : Themes)
        if (theme->id == themeId) return theme;
    return nullptr;
}

std::shared_ptr<ThemeQuestions> GameData::GetRandomGuessTheme() {
    if (!poolGuessThemes) poolGuessThemes.emplace(GuessGame);
    return poolGuessThemes->GetRandom();
}

std::shared_ptr<ThemeQuestions> GameData::GetRandomQuizTheme() {
    if (!poolQuizThemes) poolQuizThemes.emplace(QuizGame);
    return poolQuizThemes->GetRandom();
}

std::shared_ptr<ColorVariation> GameData::GetRandomColorVariation() {
    if (!poolColors) poolColors.emplace(Colors);
    return poolColors->GetRandom();
}

namespace {
// A level naming a theme that does not exist still plays (the theme adds no items), but its
// board comes out thinner than its author meant, so the author hears about it.
void WarnUnknownThemes(const GameData& data, const Engine::JsonNode& root, const char* game) {
    for (const auto& level : root[game]["levels"].Elements())
        for (const auto& theme : level["themes"].Elements())
            if (!data.GetThemeById(theme.As<std::string>()))
                ContentReader::Warn(theme,
                                    "names no theme of \"Themes\": \"" + theme.As<std::string>() + "\"");
}
} // namespace

void GameData::Read(const Engine::JsonNode& root) {
    root.CheckKeys({"GuessGame", "QuizGame", "MatchGame", "BingoGame", "CupsGame", "MemoryGame", "FindGame",
                    "Themes", "Colors"});
    GuessGame = ContentReader::Records<ThemeQuestions>(root, "GuessGame", ContentReader::Count::AtLeastOne);
    QuizGame = ContentReader::Records<ThemeQuestions>(root, "QuizGame", ContentReader::Count::AtLeastOne);
    ContentReader::Nested(root, "MatchGame", MatchGame);
    ContentReader::Nested(root, "BingoGame", BingoGame);
    ContentReader::Nested(root, "CupsGame", CupsGame);
    ContentReader::Nested(root, "MemoryGame", MemoryGame);
    ContentReader::Nested(root, "FindGame", FindGame);
    Themes = ContentReader::Records<Theme>(root, "Themes", ContentReader::Count::AtLeastOne);
    Colors = ContentReader::Records<ColorVariation>(root, "Colors", ContentReader::Count::AtLeastOne);
    for (const char* game : {"MatchGame", "BingoGame", "CupsGame", "MemoryGame", "FindGame"})
        WarnUnknownThemes(*this, root, game);
}

} // namespace Trevam::Data
