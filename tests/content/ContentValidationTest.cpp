/*
 * Loads databases with one deliberate mistake each and checks that the error names the file, the
 * place in it and the problem; good content must load without complaint. Each test takes a sound
 * document from Fixtures, changes it as needed, writes it to a TempContent pack and loads it
 * through Engine::Resources. Mistakes raise a ContentError, while a level that names an unknown
 * theme only logs a warning. The bad cases are kept as functions, so a row's document is built and
 * loaded when the loop reaches it.
 */
#include "Fixtures.h"
#include "LogCapture.h"
#include "TempContent.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"

#include "engine/json/ContentError.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {
// Loads the database at its own path and returns the error it raised, if any.
template <typename T> std::optional<Engine::ContentError> LoadError(const json& document) {
    // The pack has to stay alive until the load has finished, and having one per call keeps a
    // spoiled database out of the next case.
    TempContent content;
    content.WriteDatabase(T::Path, document);
    try {
        Engine::Resources::LoadOrThrow<T>(T::Path);
    } catch (const Engine::ContentError& e) {
        // Returned as a copy, so it outlives the handler. Any other type of exception passes
        // through and fails the test.
        return e;
    }
    return std::nullopt;
}

// One row of the table of bad content. The error's place must equal where exactly, while problem
// need only occur somewhere in its message.
struct Case {
    const char* what;
    std::function<std::optional<Engine::ContentError>()> load;
    std::string where;
    std::string problem;
};

// Makes a row's load function from a fixture and a change to it. T appears in no parameter, so
// each call has to name it.
template <typename T>
std::function<std::optional<Engine::ContentError>()> Spoil(json (*fixture)(),
                                                           std::function<void(json&)> change) {
    // Captured by copy, because the function runs after this call has returned. Each run builds a
    // fresh document, so changes do not add up.
    return [fixture, change] {
        auto document = fixture();
        change(document);
        return LoadError<T>(document);
    };
}
} // namespace

TEST(ContentValidation, BadContentNamesTheFileAndTheField) {
    using Trevam::Audio::AudioData;
    using Trevam::Data::GameData;
    using Trevam::Data::KitchenData;
    using Trevam::Data::PetData;
    using Trevam::Data::RewardData;
    // Places are JSON paths that count array entries from 0, so /Themes/0/items/1 is the second
    // item of the first theme. A bad value is reported at the field itself; a missing field at the
    // object that lacks it, which is "/" for the top level. A required field given as null is
    // reported as missing.
    const std::vector<Case> cases{
        {"unknown item field",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["Themes"][0]["items"][0]["colour"] = 1; }),
         "/Themes/0/items/0/colour", "unknown field"},
        {"unknown level field",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["CupsGame"]["levels"][0]["poolSize"] = 3; }),
         "/CupsGame/levels/0/poolSize", "unknown field"},
        {"picture not in the pack",
         [] {
             // Spoil cannot build this row: the document is good, and it is the pack that lacks a
             // file. The picture is therefore taken away after the database is written and before
             // it is loaded.
             auto d = Fixtures::GameData();
             TempContent content;
             content.WriteDatabase(GameData::Path, d);
             std::filesystem::remove(content.Root() / "Sprites/Test/dog_tint.png");
             try {
                 Engine::Resources::LoadOrThrow<GameData>(GameData::Path);
             } catch (const Engine::ContentError& e) {
                 // Both returns spell out the optional, because a lambda without a declared return
                 // type needs all its returns to have the same type.
                 return std::optional<Engine::ContentError>(e);
             }
             return std::optional<Engine::ContentError>();
         },
         "/Themes/0/items/1/spriteTint", "\"Sprites/Test/dog_tint\" is not in the content pack"},
        {"path leaving the pack",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["Colors"][1]["audio"] = "../../etc/passwd"; }),
         "/Colors/1/audio", "leaves the content root"},
        {"template that is not there",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) { d["BingoGame"]["levels"][2]["prefabPack"] = "Templates/Nope"; }),
         "/BingoGame/levels/2/prefabPack", "is not in the content pack"},
        {"listening question without its sound",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) { d["GuessGame"][0]["items"][1].erase("clipQuestionAux"); }),
         "/GuessGame/0/items/1", "missing field \"clipQuestionAux\""},
        {"unknown question type",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) { d["QuizGame"][0]["items"][0]["type"] = "ShowObjLater"; }),
         "/QuizGame/0/items/0/type", "unknown question type"},
        {"field of another level kind",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["BingoGame"]["levels"][0]["timerDuration"] = 3; }),
         "/BingoGame/levels/0/timerDuration", "unknown field"},
        {"level kind without a shared field",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["FindGame"]["levels"][1].erase("themes"); }),
         "/FindGame/levels/1", "missing field \"themes\""},
        {"null in place of a level",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["MemoryGame"]["levels"][0] = nullptr; }),
         "/MemoryGame/levels/0", "an object"},
        {"required field given as null",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["Themes"][0]["items"][0]["id"] = nullptr; }),
         "/Themes/0/items/0", "missing field \"id\""},
        {"empty level table",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["FindGame"]["levels"] = json::array(); }),
         "/FindGame/levels", "at least one"},
        {"level without themes",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) { d["MatchGame"]["levels"][0]["themes"] = json::array(); }),
         "/MatchGame/levels/0/themes", "at least one"},
        {"no colours", Spoil<GameData>(Fixtures::GameData, [](json& d) { d["Colors"] = json::array(); }),
         "/Colors", "at least one"},
        {"bad colour", Spoil<GameData>(Fixtures::GameData, [](json& d) { d["Colors"][0]["color"] = "#12"; }),
         "/Colors/0/color", "#RRGGBB"},
        {"colour channel out of range",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) {
                             d["Colors"][2]["color"] = {0.5, 2, 0};
                         }),
         "/Colors/2/color/1", "between 0 and 1"},
        {"cup place off the board",
         Spoil<GameData>(
             Fixtures::GameData,
             [](json& d) {
                 // Place 4 is past the end of a board of 3 cups. Place 3 is on it, as the next row
                 // shows by failing for another reason.
                 d["CupsGame"]["movementLists"][0]["movements"][1]["moves"][1]["indexDestination"] = 4;
             }),
         "/CupsGame/movementLists/0/movements/1/moves/1/indexDestination", "not on a board of 3 cups"},
        {"cup moved to a place nobody leaves",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) {
                             // The cup from place 1 goes to 3, but no move leaves 3, so two cups
                             // would end up there. The fault lies in the moves taken together, so
                             // the place reported is the list and not one field.
                             d["CupsGame"]["movementLists"][0]["movements"][0]["moves"] = {
                                 {{"indexOrigin", 1}, {"indexDestination", 3}}};
                         }),
         "/CupsGame/movementLists/0/movements/0/moves", "every destination must also be an origin"},
        {"two cups to one place",
         Spoil<GameData>(Fixtures::GameData,
                         [](json& d) {
                             // Place 2 is both an origin and a destination, so the rule of the row
                             // above holds. The second move also ends at 2, and is the one
                             // reported, at index 1.
                             d["CupsGame"]["movementLists"][0]["movements"][0]["moves"] = {
                                 {{"indexOrigin", 1}, {"indexDestination", 2}},
                                 {{"indexOrigin", 2}, {"indexDestination", 2}}};
                         }),
         "/CupsGame/movementLists/0/movements/0/moves/1/indexDestination", "two cups are moved to place 2"},
        {"too few foods for the last row",
         Spoil<KitchenData>(Fixtures::KitchenData,
                            [](json& d) {
                                d["Foods"] = {d["Foods"][0], d["Foods"][1], d["Foods"][2]};
                            }),
         "/Foods", "at least 4 foods"},
        {"bingo calls without a pause",
         Spoil<GameData>(Fixtures::GameData, [](json& d) { d["BingoGame"]["levels"][2]["cardDuration"] = 0; }),
         "/BingoGame/levels/2/cardDuration", "more than 0 seconds"},
        {"row without plates",
         Spoil<KitchenData>(Fixtures::KitchenData, [](json& d) { d["Level2"]["foodsOptions"] = 0; }),
         "/Level2/foodsOptions", "at least one plate"},
        {"trophies out of order",
         Spoil<RewardData>(Fixtures::RewardData, [](json& d) { d["Trophys"][1]["levelsToUnlock"] = 5; }),
         "/Trophys/1/levelsToUnlock", "ascending order"},
        {"missing need rate",
         Spoil<PetData>(Fixtures::PetData, [](json& d) { d.erase("StatBathDecayRate"); }), "/",
         "missing field \"StatBathDecayRate\""},
        {"need rate as text",
         Spoil<PetData>(Fixtures::PetData, [](json& d) { d["StatFunDecayRate"] = "fast"; }),
         "/StatFunDecayRate", "expected a number"},
        {"clip on a channel that does not exist",
         Spoil<AudioData>(Fixtures::Audio, [](json& d) { d["VOLikeFood"][0]["channel"] = 2; }),
         "/VOLikeFood/0/channel", "channel 2 is not in \"Channels\""},
        {"one channel only", Spoil<AudioData>(Fixtures::Audio, [](json& d) { d["Channels"].erase(1); }),
         "/Channels", "at least two channels"},
        {"channel without sources",
         Spoil<AudioData>(Fixtures::Audio, [](json& d) { d["Channels"][1]["size"] = 0; }), "/Channels/1/size",
         "at least one sound source"},
        {"no alternative to pick",
         Spoil<AudioData>(Fixtures::Audio, [](json& d) { d["VOHungry"] = json::array(); }), "/VOHungry",
         "at least one"},
        {"volume above one",
         Spoil<AudioData>(Fixtures::Audio, [](json& d) { d["SFXClick"]["volume"] = 1.5; }),
         "/SFXClick/volume", "between 0 and 1"},
    };
    for (const auto& c : cases) {
        const auto error = c.load();
        // Stops the whole table when a row loads, since the checks below read the error. Those
        // checks let the remaining rows run.
        ASSERT_TRUE(error) << c.what << ": loaded without complaint";
        EXPECT_EQ(error->where, c.where) << c.what << ": " << error->what();
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << c.what << ": " << error->what();
        // The file is given relative to the content root: "Config/" has to be its first seven
        // characters, not a folder somewhere inside a full path.
        EXPECT_EQ(error->file.substr(0, 7), "Config/") << c.what << ": " << error->what();
    }
}

// The bad rows above start from these fixtures, so this test shows that their errors come from the
// change and not from the fixture.
TEST(ContentValidation, ValidFixturesLoadWithNothingToSay) {
    LogCapture log;
    EXPECT_FALSE(LoadError<Trevam::Data::GameData>(Fixtures::GameData()));
    EXPECT_FALSE(LoadError<Trevam::Data::KitchenData>(Fixtures::KitchenData()));
    EXPECT_FALSE(LoadError<Trevam::Data::PetData>(Fixtures::PetData()));
    EXPECT_FALSE(LoadError<Trevam::Data::RewardData>(Fixtures::RewardData()));
    EXPECT_FALSE(LoadError<Trevam::Audio::AudioData>(Fixtures::Audio()));
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

TEST(ContentValidation, LevelNamingAnUnknownThemeLoadsWithAWarningThatSaysWhere) {
    auto doc = Fixtures::GameData();
    // Only "planets", at index 1, is unknown; "animals" passes without a warning, which is why
    // exactly one is expected.
    doc["FindGame"]["levels"][3]["themes"] = {"animals", "planets"};
    LogCapture log;
    EXPECT_FALSE(LoadError<Trevam::Data::GameData>(doc));
    const auto warnings = log.Of(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Config/GameData.json: /FindGame/levels/3/themes/1"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("\"planets\""), std::string::npos) << warnings[0];
}

TEST(ContentValidation, ColoursReadFromHexOrChannels) {
    // Six hex digits leave alpha at 1 and eight set it: 80 is 128, so alpha is 128/255, about
    // 0.502. Lower-case digits are read too. Lists of channels likewise take alpha 1 unless a
    // fourth number is given.
    const std::vector<std::pair<json, Engine::Color>> cases{
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {json::array({0.5, 0.25, 1}), {0.5f, 0.25f, 1, 1}},
        {json::array({0, 0, 0, 0.5}), {0, 0, 0, 0.5f}},
    };
    for (const auto& [written, expected] : cases) {
        TempContent content;
        auto doc = Fixtures::GameData();
        doc["Colors"][0]["color"] = written;
        content.WriteDatabase(Trevam::Data::GameData::Path, doc);
        auto db = Engine::Resources::LoadOrThrow<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
        const auto& c = db->Colors[0]->color;
        EXPECT_FLOAT_EQ(c.r, expected.r) << written.dump();
        EXPECT_FLOAT_EQ(c.g, expected.g) << written.dump();
        EXPECT_FLOAT_EQ(c.b, expected.b) << written.dump();
        EXPECT_FLOAT_EQ(c.a, expected.a) << written.dump();
    }
}

// Null counts as left out. For a required field that is an error, as the id row of the table
// shows, but a template is optional.
TEST(ContentValidation, TemplatesMayBeLeftOutOrNull) {
    auto doc = Fixtures::GameData();
    doc["BingoGame"]["levels"][0]["prefabPack"] = nullptr;
    // Nothing below reads prefabObj, so the check for it is that the load does not throw.
    doc["GuessGame"][0]["items"][0]["prefabObj"] = nullptr;
    TempContent content;
    content.WriteDatabase(Trevam::Data::GameData::Path, doc);
    auto db = Engine::Resources::LoadOrThrow<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
    EXPECT_EQ(db->GetBingoLevel(1)->prefabPack, nullptr);
    EXPECT_EQ(db->GetBingoLevel(2)->prefabPack, nullptr);
}
