/*
 * Binds the game content to its keys, cross-checks it and answers random draws and theme lookups.
 * Fields fills the members first; Check then compares the theme names in the raw JSON with the
 * loaded Themes. Each random getter builds its own pool on the first draw and keeps it for later
 * ones.
 */
#include "Scripts/Data/GameData.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Data {

using namespace Zandor::Data;

// Check relies on the null result to spot a level that names an unknown theme.
std::shared_ptr<Theme> GameData::GetThemeById(const std::string& themeId) const {
    for (const auto& theme : Themes)
        if (theme->id == themeId) return theme;
    return nullptr;
}

std::shared_ptr<ThemeQuestions> GameData::GetRandomGuessTheme() {
    // The pool must outlive the call: a new one for each draw would forget what was drawn before.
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

void GameData::Fields(Engine::FieldVisitor& v) {
    v.AtLeastOne("GuessGame", GuessGame);
    v.AtLeastOne("QuizGame", QuizGame);
    v.Required("MatchGame", MatchGame);
    v.Required("BingoGame", BingoGame);
    v.Required("CupsGame", CupsGame);
    v.Required("MemoryGame", MemoryGame);
    v.Required("FindGame", FindGame);
    v.AtLeastOne("Themes", Themes);
    v.AtLeastOne("Colors", Colors);
}

void GameData::Check(const Engine::JsonNode& root) const {
    // A level naming a theme that does not exist still plays (the theme adds no items), but its
    // board comes out thinner than its author meant, so the author hears about it.
    for (const auto& [key, game] : root.Members()) {
        // Picks out the level tables by their shape, so plain lists such as Themes and Colors are
        // passed over.
        if (!game.IsObject() || !game.Has("levels")) continue;
        for (const auto& level : game["levels"].Elements())
            for (const auto& theme : level["themes"].Elements())
                if (!GetThemeById(theme.As<std::string>()))
                    ContentReader::Warn(theme,
                                        "names no theme of \"Themes\": \"" + theme.As<std::string>() + "\"");
    }
}

} // namespace Trevam::Data
