/*
 * Gathers the content the games share in one database: quiz themes, level tables, item themes and
 * colours. Fields fills the lists and tables from content and Check looks over the result. After
 * that, level getters pass the number on to the table of their game, while random getters draw
 * from pools that are built lazily and kept in this object. Records are handed out as shared
 * pointers, so callers see the same objects as the database.
 */
#pragma once
#include "Scripts/Data/ContentDatabase.h"
#include "Scripts/Data/Records/BingoData.h"
#include "Scripts/Data/Records/ColorVariation.h"
#include "Scripts/Data/Records/CupsData.h"
#include "Scripts/Data/Records/FindData.h"
#include "Scripts/Data/Records/MatchData.h"
#include "Scripts/Data/Records/MemoryData.h"
#include "Scripts/Data/Records/Theme.h"
#include "Scripts/Data/Records/ThemeQuestions.h"
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trevam::Data {

// The chat quizzes, the minigames' level tables, the item themes and the colours.
class GameData : public ContentDatabase<GameData> {
public:
    // The registry prints this name when the type is asked for before it was registered.
    static constexpr const char* TypeName = "GameData";
    static constexpr const char* Path = "Config/GameData";

    std::vector<std::shared_ptr<Zandor::Data::ThemeQuestions>> GuessGame;
    std::vector<std::shared_ptr<Zandor::Data::ThemeQuestions>> QuizGame;
    Zandor::Data::MatchData MatchGame;
    Zandor::Data::BingoData BingoGame;
    Zandor::Data::CupsData CupsGame;
    Zandor::Data::MemoryData MemoryGame;
    Zandor::Data::FindData FindGame;
    std::vector<std::shared_ptr<Zandor::Data::Theme>> Themes;
    std::vector<std::shared_ptr<Zandor::Data::ColorVariation>> Colors;

    // Run time, made on first use.
    std::optional<Utils::RandomPool<std::shared_ptr<Zandor::Data::ColorVariation>>> poolColors;
    // Guess and quiz themes have separate pools, so a draw for one game leaves the other's pool
    // alone.
    std::optional<Utils::RandomPool<std::shared_ptr<Zandor::Data::ThemeQuestions>>> poolGuessThemes;
    std::optional<Utils::RandomPool<std::shared_ptr<Zandor::Data::ThemeQuestions>>> poolQuizThemes;

    // These accessors return references into this object: they are valid only while the database
    // lives, and a write through one changes the table for everyone who uses it.
    Zandor::Data::CupsData& Cups() { return CupsGame; }
    Zandor::Data::FindData& Find() { return FindGame; }
    Zandor::Data::MemoryData& Memory() { return MemoryGame; }
    Zandor::Data::BingoData& Bingo() { return BingoGame; }
    Zandor::Data::MatchData& Match() { return MatchGame; }
    int ColorAmount() const { return static_cast<int>(Colors.size()); }

    // Level numbers are 1-based and clamp to the table.
    std::shared_ptr<Zandor::Data::LevelCups> GetCupsLevel(int levelId) const {
        return CupsGame.GetLevel(levelId);
    }
    std::shared_ptr<Zandor::Data::LevelMemory> GetMemoryLevel(int levelId) const {
        return MemoryGame.GetLevel(levelId);
    }
    std::shared_ptr<Zandor::Data::LevelFind> GetFindLevel(int levelId) const {
        return FindGame.GetLevel(levelId);
    }
    std::shared_ptr<Zandor::Data::LevelBingo> GetBingoLevel(int levelId) const {
        return BingoGame.GetLevel(levelId);
    }
    std::shared_ptr<Zandor::Data::LevelMatch> GetMatchLevel(int levelId) const {
        return MatchGame.GetLevel(levelId);
    }

    // The first theme with exactly this id, or nothing.
    std::shared_ptr<Zandor::Data::Theme> GetThemeById(const std::string& themeId) const;

    // Not const, unlike the level getters, because the first call creates the pool.
    std::shared_ptr<Zandor::Data::ThemeQuestions> GetRandomGuessTheme();
    std::shared_ptr<Zandor::Data::ThemeQuestions> GetRandomQuizTheme();
    // The shared record itself, not a copy: Match numbers the colours on it.
    std::shared_ptr<Zandor::Data::ColorVariation> GetRandomColorVariation();

    void Fields(Engine::FieldVisitor& v);
    // Needs the filled members as well as the JSON: names are looked up in Themes, while a warning
    // is tied to the node that holds the wrong name. It therefore has to run after Fields.
    void Check(const Engine::JsonNode& root) const;
};

} // namespace Trevam::Data
