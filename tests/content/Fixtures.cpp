/*
 * Builds small JSON databases in memory for tests to write out and load. Item, Question and Level
 * make single records, which GameData combines into whole tables; the other databases are spelled
 * out in place. Documents come back by value, so a test can change its own without affecting
 * another. Media are only named here, by paths under Sprites/Test and Audio/Test, and no files are
 * made. Tests depend on the ids, counts and order of the records, so an edit here can change what
 * they should expect.
 */
#include "Fixtures.h"

using nlohmann::json;

namespace Fixtures {

// The three sprite paths share one base: "cat" gives Sprites/Test/cat, Sprites/Test/cat_shadow and
// Sprites/Test/cat_tint.
json Item(const std::string& id) {
    const std::string base = "Sprites/Test/" + id;
    return {{"id", id},
            {"spriteMain", base},
            {"spriteSecondary", base + "_shadow"},
            {"spriteTint", base + "_tint"},
            {"audio", "Audio/Test/" + id}};
}

json Question(const std::string& id, const std::string& type) {
    json q{{"id", id},
           {"type", type},
           {"clipQuestion", "Audio/Test/" + id + "_q"},
           {"clipAnswer", "Audio/Test/" + id + "_a"},
           {"answers", {id}}};
    // Only this type gets a third clip; for the other types the field is left out altogether, not
    // set to null.
    if (type == "ShowObjAfter") q["clipQuestionAux"] = "Audio/Test/" + id + "_aux";
    return q;
}

json Level(const std::string& id, std::vector<std::string> themes) {
    return {{"id", id}, {"themes", themes}};
}

namespace {
// Numbers run from 1 to 5 and are part of the id, so Levels("cups") gives "cups-1" to "cups-5" and
// a test can tell from an id which table and row it was given.
json Levels(const std::string& game) {
    json levels = json::array();
    for (int n = 1; n <= 5; ++n)
        levels.push_back(Level(game + "-" + std::to_string(n), {"animals", "toys"}));
    return levels;
}

// One movement made of two moves that trade places: Swap(1, 2) holds 1 to 2 and 2 to 1.
json Swap(int a, int b) {
    return {{"moves",
             {{{"indexOrigin", a}, {"indexDestination", b}}, {{"indexOrigin", b}, {"indexDestination", a}}}}};
}
} // namespace

json GameData() {
    json colors = json::array();
    for (const char* c : {"red", "blue", "green"})
        colors.push_back({{"id", c}, {"color", "#FF0000"}, {"audio", std::string("Audio/Test/") + c}});
    // The library turns a braced list into an object when each element is a pair starting with a
    // string, and into an array otherwise, so the depth of the braces decides the shape. The empty
    // quiz theme needs json::array(), since empty braces would not make an array.
    return {
        {"GuessGame",
         {{{"id", "guess-a"}, {"items", {Question("q1"), Question("q2", "ShowObjAfter")}}},
          {{"id", "guess-b"}, {"items", {Question("q3", "ShowObjShadow")}}}}},
        {"QuizGame",
         {{{"id", "quiz-a"},
           {"items", {Question("q4"), Question("q5", "ShowObjBefore"), Question("q6"), Question("q7")}}},
          {{"id", "quiz-b"}, {"items", {Question("q8")}}},
          {{"id", "quiz-c"}, {"items", json::array()}}}},
        {"MatchGame", {{"levels", Levels("match")}}},
        {"BingoGame", {{"levels", Levels("bingo")}}},
        {"CupsGame",
         {{"levels", Levels("cups")},
          {"movementLists",
           {{{"amountCups", 3}, {"movements", {Swap(1, 2), Swap(2, 3)}}},
            {{"amountCups", 4}, {"movements", {Swap(1, 4)}}}}}}},
        {"MemoryGame", {{"levels", Levels("memory")}}},
        {"FindGame", {{"levels", Levels("find")}}},
        {"Themes",
         {{{"id", "animals"}, {"items", {Item("cat"), Item("dog"), Item("cow")}}},
          {{"id", "toys"}, {"items", {Item("ball"), Item("kite")}}}}},
        {"Colors", colors},
    };
}

// The amounts differ from level to level (1 of 3, 2 of 4, 3 of 5), so a query that reads the wrong
// level gives a wrong number. The seven foods are more than any single level offers.
json KitchenData() {
    json foods = json::array();
    for (const char* f : {"apple", "bread", "cheese", "egg", "milk", "cake", "pizza"})
        foods.push_back({{"id", f}, {"audio", std::string("Audio/Test/") + f}});
    return {{"Foods", foods},
            {"Level1", {{"foodsToEat", 1}, {"foodsOptions", 3}}},
            {"Level2", {{"foodsToEat", 2}, {"foodsOptions", 4}}},
            {"Level3", {{"foodsToEat", 3}, {"foodsOptions", 5}}}};
}

// Rates are negative because needs fall. Taken as points per second out of 100, -0.001 empties a
// need in 100000 seconds, about 28 hours, and -0.01 empties hunger in under 3.
json PetData() {
    return {{"StatSocialDecayRate", -0.001}, {"StatFunDecayRate", -0.001}, {"StatHungerDecayRate", -0.01},
            {"StatBathDecayRate", -0.001},   {"GainPerSocialChat", 25},    {"GainPerKitchen", 40},
            {"GainPerBathroom", 50},         {"GainPerGameChat", 20},      {"GainPerMinigamePerLevel", 10}};
}

json RewardData() {
    json trophies = json::array();
    // The unlock level also forms the id, so the trophies are "t10", "t30" and "t60".
    for (int level : {10, 30, 60})
        trophies.push_back({{"id", "t" + std::to_string(level)},
                            {"spriteMain", "Sprites/Test/trophy"},
                            {"spriteShadow", "Sprites/Test/trophy_shadow"},
                            {"levelsToUnlock", level}});
    return {{"XPSocialChat", 10},     {"XPKitchen", 15},         {"XPBathroom", 10},
            {"XPGameChat", 10},       {"XPMinigamePerLevel", 5}, {"RewardSocial", 25},
            {"RewardKitchen", 25},    {"RewardBathroom", 25},    {"RewardFun", 25},
            {"RewardDailyBonus", 50}, {"Trophys", trophies}};
}

json Items() {
    const json picture{{"id", "cat"}, {"sprite", "Sprites/Test/cat"}, {"audio", "Audio/Test/cat"}};
    const json question{{"id", "q"}, {"clipQuestion", "Audio/Test/q"}, {"answers", {"cat"}}};
    // The empty GuessThemes gives a random pick nothing to choose from, while the bingo, match and
    // memory lists hold one theme each, so a pick from them is predictable. The second question
    // has no "answers" field.
    return {
        {"BingoThemes", {{{"id", "b"}, {"items", {picture}}}}},
        {"Themes",
         {{{"id", "m"},
           {"Anchors", nullptr},
           {"items",
            {{{"id", "cat"},
              {"spriteMain", "Sprites/Test/cat"},
              {"spriteMatch", "Sprites/Test/cat_shadow"},
              {"audio", "Audio/Test/cat"}}}}}}},
        {"MemoryThemes", {{{"id", "mem"}, {"items", {picture}}}}},
        {"GuessThemes", json::array()},
        {"QuizQuestions", {question, {{"id", "q2"}, {"clipQuestion", "Audio/Test/q2"}}}},
        {"KitchenFood", {{{"id", "apple"}, {"audio", "Audio/Test/apple"}}}},
        {"medals", {{{"id", "gold"}, {"sprite", "Sprites/Test/gold"}, {"levelAmount", 20}}}},
    };
}

json Audio() {
    json data{{"Channels", {{{"name", "Effects"}, {"size", 2}}, {{"name", "Voice"}, {"size", 1}}}}};
    for (const char* one : {"GameTheme", "GameplayTheme", "VictoryTheme", "DefeatTheme", "VOGoodJob",
                            "VOTryAgain", "VOStandbyYes", "VOStandbyNo", "VOBored", "VONotBathroom",
                            "SFXClick", "SFXCorrect", "SFXToiletFlush", "SFXChewing", "SFXDailyReward",
                            "SFXDailyQuest", "SFXLevelUp", "SFXSlidePlate", "SFXPooping"})
        data[one] = {{"audio", std::string("Audio/Test/") + one}};
    // The extra pair of braces makes each of these an array holding one record, where the names
    // above get a single object.
    for (const char* several : {"VONotReconized", "VOErrorYesOrNo", "VOStandbyAlert", "VOStandbySleep",
                                "VOHungry", "VONotHungry", "VOLikeFood", "VODislikeFood"})
        data[several] = {{{"audio", std::string("Audio/Test/") + several}, {"channel", 1}}};
    return data;
}

} // namespace Fixtures
