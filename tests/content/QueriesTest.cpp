/*
 * Checks the lookup and random-pick methods of the game, kitchen and item databases against the
 * small documents from Fixtures. Each test creates its own TempContent, writes a document into it
 * through Load and queries the object that comes back. Random picks are tested by what must hold
 * for any order: which ids appear, how often, and whether two pointers are the same record. Many
 * expected values are ids and counts set in Fixtures, so the two have to change together.
 */
#include "Fixtures.h"
#include "TempContent.h"

#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using Trevam::Data::GameData;
using Trevam::Data::KitchenData;

namespace {
// Writes and loads under the same T::Path, so the type alone decides which database is replaced.
// The caller creates the TempContent first and keeps it for the whole test.
template <typename T> std::shared_ptr<T> Load(const TempContent& content, const nlohmann::json& document) {
    content.WriteDatabase(T::Path, document);
    return Engine::Resources::LoadOrThrow<T>(T::Path);
}

// A multiset ignores order but counts repeats, so two equal results hold the same ids the same
// number of times.
template <typename P> std::multiset<std::string> Ids(const std::vector<P>& records) {
    std::multiset<std::string> ids;
    for (const auto& r : records)
        ids.insert(r->id);
    return ids;
}
} // namespace

TEST(GameDataQueries, LevelNumbersClampToTheTableAtBothEnds) {
    TempContent content;
    auto db = Load<GameData>(content, Fixtures::GameData());
    // Fixture ids carry both the game and the number, so a getter that reads another game's table
    // fails even when its row is right.
    const std::vector<std::pair<std::string, std::function<std::string(int)>>> games{
        {"bingo", [&](int n) { return db->GetBingoLevel(n)->id; }},
        {"cups", [&](int n) { return db->GetCupsLevel(n)->id; }},
        {"find", [&](int n) { return db->GetFindLevel(n)->id; }},
        {"match", [&](int n) { return db->GetMatchLevel(n)->id; }},
        {"memory", [&](int n) { return db->GetMemoryLevel(n)->id; }},
    };
    // Pairs of the level asked for and the level expected: with five rows, -3 and 0 give 1, while
    // 6 and 9 give 5.
    const std::vector<std::pair<int, int>> cases{{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}, {6, 5}, {9, 5}};
    for (const auto& [game, get] : games)
        for (const auto& [asked, given] : cases)
            EXPECT_EQ(get(asked), game + "-" + std::to_string(given)) << game << " level " << asked;
}

TEST(GameDataQueries, ThemeByIdIsTheFirstWithExactlyThatId) {
    TempContent content;
    auto doc = Fixtures::GameData();
    // A second theme with the same id but other items, placed last, so that returning the wrong
    // one shows.
    doc["Themes"].push_back({{"id", "animals"}, {"items", {Fixtures::Item("ant")}}});
    auto db = Load<GameData>(content, doc);
    ASSERT_TRUE(db->GetThemeById("animals"));
    // Compares pointers, not ids, since both themes would pass a comparison of ids.
    EXPECT_EQ(db->GetThemeById("animals"), db->Themes[0]);
    EXPECT_EQ(db->GetThemeById("Animals"), nullptr);
    EXPECT_EQ(db->GetThemeById("planets"), nullptr);
}

TEST(GameDataQueries, GetQuestionsGivesDistinctQuestionsInRandomOrder) {
    TempContent content;
    auto db = Load<GameData>(content, Fixtures::GameData());
    const auto& theme = *db->QuizGame[0]; // four questions
    const std::multiset<std::string> all{"q4", "q5", "q6", "q7"};
    std::set<std::vector<std::string>> orders;
    // Asking for 10 of four questions must give each of them once. Four questions have 24 orders,
    // so with a fair shuffle the chance that all 20 rounds agree is 1 in 24 to the power 19.
    for (int round = 0; round < 20; ++round) {
        const auto questions = theme.GetQuestions(10);
        EXPECT_EQ(Ids(questions), all);
        std::vector<std::string> order;
        for (const auto& q : questions)
            order.push_back(q->id);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "the questions always came in the same order";
    const auto two = theme.GetQuestions(2);
    EXPECT_EQ(std::set<std::string>({two[0]->id, two[1]->id}).size(), 2u);
    EXPECT_TRUE(theme.GetQuestions(0).empty());
    EXPECT_TRUE(db->QuizGame[2]->GetQuestions(5).empty()) << "an empty theme gives an empty game";
}

TEST(GameDataQueries, MoveListFallsBackToTheFirstList) {
    TempContent content;
    auto doc = Fixtures::GameData();
    // Adds a copy of the list for 4 cups at index 2, behind the original at index 1, so the lookup
    // has two matches to choose between.
    doc["CupsGame"]["movementLists"].push_back(doc["CupsGame"]["movementLists"][1]);
    auto db = Load<GameData>(content, doc);
    const auto& lists = db->Cups().movementLists;
    // No list is made for 7 cups, so this one takes the fallback.
    EXPECT_EQ(db->Cups().GetMoveListByAmount(7), lists[0]);
    EXPECT_EQ(db->Cups().GetMoveListByAmount(3), lists[0]);
    EXPECT_EQ(db->Cups().GetMoveListByAmount(4), lists[1]) << "the first of two lists for 4 cups";
}

TEST(GameDataQueries, RandomGettersDealFromTheirOwnArrays) {
    TempContent content;
    auto db = Load<GameData>(content, Fixtures::GameData());
    // Draws exactly as many times as there are records, and the results below must hold each
    // record once. Independent draws would often repeat one: three draws from three records cover
    // them all in only 6 of 27 cases. The counts passed in therefore have to follow the fixture.
    const auto pass = [](int n, const std::function<std::string()>& next) {
        std::multiset<std::string> out;
        for (int i = 0; i < n; ++i)
            out.insert(next());
        return out;
    };
    EXPECT_EQ(pass(2, [&] { return db->GetRandomGuessTheme()->id; }),
              (std::multiset<std::string>{"guess-a", "guess-b"}));
    EXPECT_EQ(pass(3, [&] { return db->GetRandomQuizTheme()->id; }),
              (std::multiset<std::string>{"quiz-a", "quiz-b", "quiz-c"}));
    EXPECT_EQ(pass(3, [&] { return db->GetRandomColorVariation()->id; }),
              (std::multiset<std::string>{"red", "blue", "green"}));
    auto level = db->GetBingoLevel(1);
    EXPECT_EQ(pass(2, [&] { return level->GetRandomThemeId(); }),
              (std::multiset<std::string>{"animals", "toys"}));
    auto forThree = db->Cups().GetMoveListByAmount(3);
    // Movements have no id in the fixture, so the shared pointers themselves are compared; drawing
    // one movement twice would leave the set one short.
    std::set<std::shared_ptr<Zandor::Data::CupMovement>> moves;
    for (int i = 0; i < 2; ++i)
        moves.insert(forThree->GetRandomMove());
    EXPECT_EQ(moves, (std::set<std::shared_ptr<Zandor::Data::CupMovement>>(forThree->movements.begin(),
                                                                           forThree->movements.end())));
    auto animals = db->GetThemeById("animals");
    // Ids are compared here because GetRandomItem hands out copies, whose pointers never match
    // those in the theme.
    EXPECT_EQ(pass(3, [&] { return animals->GetRandomItem()->id; }),
              (std::multiset<std::string>{"cat", "dog", "cow"}));
}

TEST(GameDataQueries, ColourVariationIsTheSharedRecord) {
    TempContent content;
    auto db = Load<GameData>(content, Fixtures::GameData());
    auto colour = db->GetRandomColorVariation();
    // A marker written through the returned pointer; finding it in the database's own list shows
    // that no copy was made.
    colour->currentRotationIndex = -1;
    bool found = false;
    for (const auto& c : db->Colors)
        found = found || (c == colour && c->currentRotationIndex == -1);
    EXPECT_TRUE(found);
}

TEST(GameDataQueries, RandomItemIsACopySharingItsAssets) {
    TempContent content;
    auto db = Load<GameData>(content, Fixtures::GameData());
    auto theme = db->GetThemeById("animals");
    auto copy = theme->GetRandomItem();
    // The copy has its own address, so its source has to be found by id.
    const auto original = std::find_if(theme->items.begin(), theme->items.end(),
                                       [&](const auto& item) { return item->id == copy->id; });
    // Stops the test before the iterator is dereferenced below.
    ASSERT_NE(original, theme->items.end());
    EXPECT_NE(copy, *original);
    copy->Variation = db->GetRandomColorVariation();
    EXPECT_EQ((*original)->Variation, nullptr) << "colouring a copy must leave the content alone";
    // These compare pointers: the item is duplicated, but its sprites and clip are the same loaded
    // objects.
    EXPECT_EQ(copy->spriteMain, (*original)->spriteMain);
    EXPECT_EQ(copy->spriteTint, (*original)->spriteTint);
    EXPECT_EQ(copy->audio, (*original)->audio);
    auto second = copy->Clone();
    EXPECT_EQ(second->Variation, copy->Variation) << "a clone shares the variation too";
}

TEST(KitchenDataQueries, LevelAmountsReadLevelOneOutsideTwoAndThree) {
    TempContent content;
    auto db = Load<KitchenData>(content, Fixtures::KitchenData());
    // Each row is the level, the foods to eat and the options. Levels -1, 0 and 4 expect level
    // one's 1 and 3.
    const std::vector<std::tuple<int, int, int>> cases{{-1, 1, 3}, {0, 1, 3}, {1, 1, 3},
                                                       {2, 2, 4},  {3, 3, 5}, {4, 1, 3}};
    for (const auto& [level, eat, options] : cases) {
        EXPECT_EQ(db->FoodsToEatAmount(level), eat) << "level " << level;
        EXPECT_EQ(db->FoodsOptionsAmount(level), options) << "level " << level;
    }
}

TEST(KitchenDataQueries, FoodsAreDistinctAndNeverMoreThanThereAre) {
    TempContent content;
    auto db = Load<KitchenData>(content, Fixtures::KitchenData());
    const auto three = db->GetKitchenFood(3);
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<std::string>({three[0]->id, three[1]->id, three[2]->id}).size(), 3u);
    // Asking for 100 gives the whole table, each food once and with no error.
    EXPECT_EQ(Ids(db->GetKitchenFood(100)), Ids(db->KitchenFoods()));
}

TEST(ItemDataQueries, CatalogueDrawsStayWithinWhatExists) {
    TempContent content;
    auto db = Load<Trevam::Items::ItemData>(content, Fixtures::Items());
    // Asks for five where two exist; the second has no answers in the fixture and is still dealt.
    EXPECT_EQ(Ids(db->GetQuizQuestions(5)), (std::multiset<std::string>{"q", "q2"}));
    EXPECT_EQ(db->GetRandomGuessTheme(), nullptr) << "no guess themes, nothing to pick";
    // Each of these lists has a single entry, so the random pick can have only one result. The
    // match theme comes from the document's "Themes" list.
    EXPECT_EQ(db->GetRandomBingoTheme()->id, "b");
    EXPECT_EQ(db->GetRandomMatchTheme()->id, "m");
    EXPECT_EQ(db->GetRandomMemoryTheme()->id, "mem");
    EXPECT_EQ(db->GetKitchenFood(1)[0]->id, "apple");
}
