// The kitchen played on its own (no main scene, so no voice and no hunger check): the row,
// its turns, the gestures, the three levels and what happens when the food table runs short.
#include "KitchenPlay.h"

#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Behaviours/Rooms/KitchenRoomBehaviour.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Utils/SwipeController.h"

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>
#include <set>

using Trevam::Data::KitchenData;
using Zandor::Behaviours::KitchenRoomBehaviour;
using Zandor::Data::KitchenFood;
using Zandor::Data::KitchenLevel;

namespace {

// Common ground for the tests on the default pack's kitchen: opening the room past its first
// animation and checking where the plates stand.
class KitchenRow : public KitchenPlay {
protected:
    // The default pack's kitchen scene; its opening turn is over when this returns.
    void Open() {
        LoadAlone("RoomKitchen");
        // The opening turn moves the row at 0.3, 0.7 and 1.1 s and needs 0.4 s for the last move,
        // so it is over at 1.5 s.
        Run(1.6);
    }

    // Where every plate stands once the slides are over, and whether the parent's children
    // are in the row's order.
    static void ExpectLaidOut() {
        auto& k = Kitchen();
        for (int i = 0; i < static_cast<int>(k.foods.size()); ++i) {
            // Places are counted from the selected plate. With four plates and index 2 in the
            // centre, x is -360, -180, 0 and 180.
            EXPECT_EQ(k.foods[i]->transform()->localPosition,
                      Engine::Vector3(Offset * (i - k.selectedFoodIndex), 0, 0))
                << "plate " << i << " of " << k.foods.size();
            // The order of the children must follow the list as well, since a turn changes both.
            EXPECT_EQ(k.foods[i]->transform()->GetSiblingIndex(), i);
        }
    }
    int Counted(const std::string& anim) const { return Count(anims, "petAnimator " + anim); }
    // A request is logged again whenever it is repeated, so this counts askings and not different
    // wishes.
    int Requests(const std::string& food) const { return Count(logs, "Give me = " + food); }
};

TEST_F(KitchenRow, EachLevelLaysItsRowAroundTheCentrePlate) {
    Open();
    struct Case {
        int level, plates, centre;
    };
    // The centre index is the number of plates halved and rounded down: 3 gives 1, 4 gives 2, 5
    // gives 2.
    for (const Case& c : {Case{1, 3, 1}, Case{2, 4, 2}, Case{3, 5, 2}}) {
        Kitchen().currentLevel = c.level;
        // Building a row directly skips the meal that would normally lead to that level. It must
        // also clear the row before it, which the count of the parent's children checks.
        Kitchen().SetupItems();
        Run(0.5);
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_EQ(static_cast<int>(Kitchen().foods.size()), c.plates);
        EXPECT_EQ(Kitchen().selectedFoodIndex, c.centre);
        EXPECT_EQ(Kitchen().parentFood->childCount(), c.plates) << "the last row's plates are gone";
        ExpectLaidOut();
        const auto row = Row();
        // A set drops duplicates, so equal sizes mean that no food stands on two plates.
        EXPECT_EQ(std::set<std::string>(row.begin(), row.end()).size(), row.size()) << "one food per plate";
    }
    // Four plates stand at -2, -1, 0 and +1 places from the centre.
    Kitchen().currentLevel = 2;
    Kitchen().SetupItems();
    Run(0.5);
    std::vector<float> xs;
    for (auto* plate : Kitchen().foods)
        xs.push_back(plate->transform()->localPosition.x);
    EXPECT_EQ(xs, (std::vector<float>{-2 * Offset, -Offset, 0, Offset}));
}

TEST_F(KitchenRow, TheOpeningTurnPassesEveryFoodByTheCentreAndEndsAsItStarted) {
    // Open is not used here, because it returns only after the animation this test watches.
    LoadAlone("RoomKitchen");
    const auto start = Row();
    ASSERT_EQ(start.size(), 3u);
    std::vector<std::string> centres{Centre()};
    // Two hundredths before the first move at 0.3 s. From here the loop looks just after each
    // move, at 0.32, 0.72 and 1.12 s.
    Run(0.28);
    EXPECT_EQ(Row(), start) << "a pause before the first turn";
    for (int turn = 1; turn <= 3; ++turn) {
        Run(0.04);
        auto expected = start;
        // One place to the left turns a, b, c into b, c, a. On the third turn the shift is 3 % 3 =
        // 0, so the starting order is expected again.
        std::rotate(expected.begin(), expected.begin() + turn % 3, expected.end());
        EXPECT_EQ(Row(), expected) << "turn " << turn << ", one place to the left";
        centres.push_back(Centre());
        Run(0.36);
    }
    // Four centres were noted, the first and the last being the same food, so three different ones
    // mean that each plate passed the middle.
    EXPECT_EQ(std::set<std::string>(centres.begin(), centres.end()).size(), 3u);
    Run(0.5);
    EXPECT_EQ(Row(), start);
    ExpectLaidOut();
}

TEST_F(KitchenRow, SwipesAreLockedOutWhileTheRowTurns) {
    LoadAlone("RoomKitchen");
    const auto before = Row();
    Run(0.5); // the opening turn has begun: it moves again at 0.7 s and 1.1 s
    // This swipe and the next fall between the moves of the opening turn, where one that got
    // through would change the final order.
    SwipeRight();
    Run(0.2);
    SwipeRight();
    Run(1.0);
    EXPECT_EQ(Row(), before) << "the opening turn ends where it began, untouched";
    // The opening turn itself is silent, so any slide sound would come from a swipe that was
    // accepted.
    EXPECT_EQ(Count(heard, "play 0 slide_plate"), 0);

    // After a turn of its own, a second swipe within 0.4 s is ignored; one after that is not.
    SwipeLeft();
    // The order changes as soon as the swipe ends; only the plates' positions take time to follow.
    const auto once = Row();
    SwipeLeft(); // released 0.12 s after the first
    EXPECT_EQ(Row(), once);
    // 0.12 + 0.3 s have passed since the first swipe, so the next one ends beyond the 0.4 s lock.
    Run(0.3);
    SwipeLeft();
    EXPECT_NE(Row(), once);
    // One sound each for the first and the third swipe; the ignored one makes none.
    EXPECT_EQ(Count(heard, "play 0 slide_plate"), 2);
    Run(0.6);
    ExpectLaidOut();
}

TEST_F(KitchenRow, GesturesTurnTheRowOrGiveTheCentrePlate) {
    struct Case {
        const char* what;
        Engine::Vector2 from, to;
        double seconds;
        int turn;   // +1: the last plate comes to the front; -1: the first goes to the end
        bool gives; // the centre plate is offered to the pet
    };
    // Distance alone does not make a swipe: the same 320 units turn the row in 0.1 s but give the
    // plate when they take a full second. The diagonal moves 216 units across and 256 along y and
    // still has to turn the row.
    const Case cases[] = {
        {"a quick swipe left", {520, 640}, {200, 640}, 0.1, +1, false},
        {"a quick swipe right", {200, 640}, {520, 640}, 0.1, -1, false},
        {"a quick swipe down", {360, 900}, {360, 400}, 0.1, 0, false},
        {"a quick swipe up", {360, 400}, {360, 900}, 0.1, 0, true},
        {"a tap", {360, 640}, {365, 645}, 0.04, 0, true},
        {"a long slow stroke", {200, 640}, {520, 640}, 1.0, 0, true},
        {"a quick diagonal, mostly sideways", {500, 500}, {284, 756}, 0.1, +1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is loaded afresh for each case, so that a plate given in one case does not
        // change the row of the next.
        Open();
        ClearRecords();
        auto expected = Row();
        // Rotating through reverse iterators brings the last plate to the front, a, b, c to c, a,
        // b. The forward rotation below sends the first to the end, giving b, c, a.
        if (c.turn > 0) std::rotate(expected.rbegin(), expected.rbegin() + 1, expected.rend());
        if (c.turn < 0) std::rotate(expected.begin(), expected.begin() + 1, expected.end());
        Stroke(c.from, c.to, c.seconds);
        Run(0.6);
        EXPECT_EQ(Row(), expected);
        EXPECT_EQ(Count(heard, "play 0 slide_plate"), c.turn != 0 ? 1 : 0);
        // Eat and Deny are added up because the centre plate may or may not hold the wanted food;
        // either answer proves that it was offered.
        EXPECT_EQ(Counted("Eat") + Counted("Deny"), c.gives ? 1 : 0);
        ExpectLaidOut();
    }
}

// Where a plate is on screen, in the pointer's pixels.
Engine::Vector2 OnScreen(const FoodElement* plate) {
    // Plate positions are logical coordinates while gestures are made in pixels, so the point has
    // to be converted before it can be tapped.
    return Engine::Screen::LogicalToPixels(plate->transform()->position().XY());
}

TEST_F(KitchenRow, ThePlatesFollowTheFinger) {
    Open();
    struct Case {
        const char* what;
        void (*swipe)();
        float moves; // the screen distance each plate travels, in plate places
    };
    for (const Case& c :
         {Case{"a swipe to the left", &SwipeLeft, -1}, Case{"a swipe to the right", &SwipeRight, +1}}) {
        SCOPED_TRACE(c.what);
        auto& k = Kitchen();
        // The plates are remembered by pointer with their starting x, because a swipe changes the
        // order of the list.
        std::vector<std::pair<const FoodElement*, float>> before;
        for (auto* plate : k.foods)
            before.emplace_back(plate, plate->transform()->position().x);
        c.swipe();
        Run(0.6);
        for (auto [plate, x] : before) {
            // This reads position() and not the localPosition that ExpectLaidOut uses. A swipe to
            // the left raises a plate's list index and with it its local x, but on the screen the
            // plate must go to the left with the finger.
            const float now = plate->transform()->position().x;
            // The plate that wraps round jumps to the other end of the row instead.
            const float wrapped = c.moves * Offset * (1 - static_cast<float>(k.foods.size()));
            // With 3 plates and a swipe to the left, a plate moves by -180, while the one that
            // wraps round moves by -180 * (1 - 3) = +360. Half a unit is allowed for rounding.
            EXPECT_TRUE(std::abs(now - x - c.moves * Offset) < 0.5f || std::abs(now - x - wrapped) < 0.5f)
                << plate->id << " from " << x << " to " << now;
        }
    }
}

TEST_F(KitchenRow, ATapOnASidePlateBringsItToTheCentreAndOffersNothing) {
    struct Case {
        int level;
        int tapped; // the plate's list index
    };
    // Covers plates on both sides of the centre, and with levels 2 and 3 also plates two places
    // away, which need two turns.
    for (const Case& c :
         {Case{1, 0}, Case{1, 2}, Case{2, 0}, Case{2, 1}, Case{2, 3}, Case{3, 0}, Case{3, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", plate " + std::to_string(c.tapped));
        Open();
        Kitchen().currentLevel = c.level;
        Kitchen().SetupItems();
        Run(0.6);
        ClearRecords();
        auto* plate = Kitchen().foods.at(c.tapped);
        // In level 3 the centre is index 2, so a tap on plate 0 or 4 has to cause 2 turns. This
        // must be worked out before the tap, while the plate is still in its old place.
        const int places = std::abs(c.tapped - Kitchen().selectedFoodIndex);
        Tap(OnScreen(plate));
        // Allows 0.45 s per turn, a little more than the 0.4 s lock, and 0.2 s on top: 1.1 s for
        // two places.
        Run(0.45 * places + 0.2);
        // The pointer is compared and not the food's id, so it must be the very plate that was
        // tapped.
        EXPECT_EQ(Kitchen().foods[Kitchen().selectedFoodIndex], plate);
        EXPECT_EQ(Count(heard, "play 0 slide_plate"), places) << "one turn per place";
        EXPECT_EQ(Counted("Eat") + Counted("Deny"), 0) << "nothing is offered";
        const Engine::Vector2 centre = OnScreen(plate);
        EXPECT_NEAR(centre.x, Engine::Screen::LogicalToPixels({360, 0}).x, 0.5f);
        ExpectLaidOut();
        // The next tap, now on the centre plate, offers it.
        Tap(centre);
        EXPECT_EQ(Counted("Eat") + Counted("Deny"), 1);
        // The tap above may have started a bite, so the next case begins in a new world. gtest's
        // own TearDown matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(KitchenRow, AnUnansweredRequestIsAskedAgainEverySixSecondsWithItsPictureAbove) {
    Open();
    const std::string wanted = Wanted();
    auto* bubble = Kitchen().thoughtBubble;
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->activeSelf());
    Run(3);
    SwipeLeft(); // turns of the row are no answer
    // Together with the 3 s before the swipe this is just over 13 s, enough for the first request
    // and its repeats after 6 and 12 s, but not for one after 18 s.
    Run(10);
    std::vector<double> asked;
    for (auto& r : logs)
        if (r.text == "Give me = " + wanted) asked.push_back(r.at);
    ASSERT_EQ(asked.size(), 3u);
    // The tolerance of 0.04 s is two frames.
    EXPECT_NEAR(asked[1] - asked[0], 6, 0.04);
    EXPECT_NEAR(asked[2] - asked[1], 6, 0.04);
    EXPECT_TRUE(bubble->activeSelf());

    // A wrong plate brings the request back at once, and the six seconds run from there.
    ASSERT_TRUE(TurnToAnother());
    Give();
    const double refused = Now();
    // Three earlier requests and the one that follows the refusal at once. The next may come only
    // 6 s after the refusal: not yet at 5.8 s, but by 6.1 s.
    EXPECT_EQ(Requests(wanted), 4);
    Run(5.8);
    EXPECT_EQ(Requests(wanted), 4);
    Run(0.3);
    EXPECT_EQ(Requests(wanted), 5);
    EXPECT_GT(Now() - refused, 6);

    ASSERT_TRUE(TurnToWanted());
    Give();
    EXPECT_FALSE(bubble->activeSelf()) << "given, the food is no longer wished for";
    Run(5);
    EXPECT_EQ(Requests(wanted), 5);
}

TEST_F(KitchenRow, ARequestAskedAgainWaitsForATurnOfTheRowToEnd) {
    Open();
    const std::string wanted = Wanted();
    double asked = -1;
    // The list is in order of time, so the loop ends with the latest matching request. Used again
    // below, it yields the repeated one.
    for (auto& r : logs)
        if (r.text == "Give me = " + wanted) asked = r.at;
    ASSERT_GE(asked, 0);
    // Runs to 5.75 s after the request, so that the swipe's lock covers the moment at 6 s when the
    // repeat falls due.
    Run(asked + 5.75 - Now());
    SwipeLeft(); // the row turns, and takes no swipe for 0.4 s
    const double turned = Now();
    Run(0.2);
    // The swipe ended at about 5.87 s, so it is now about 6.07 s: the repeat is due, but the row
    // is locked until about 6.27 s.
    EXPECT_EQ(Requests(wanted), 1) << "not in the middle of the turn";
    EXPECT_FALSE(Kitchen().allowSwipe);
    Run(0.3);
    EXPECT_EQ(Requests(wanted), 2);
    for (auto& r : logs)
        if (r.text == "Give me = " + wanted) asked = r.at;
    // The delayed request comes when the lock ends, and not a full 6 s later.
    EXPECT_NEAR(asked - turned, KitchenRoomBehaviour::MoveLockSeconds, 0.04);
}

TEST_F(KitchenRow, TheRightFoodIsEatenAndAWrongOneRefusedUncounted) {
    Open();
    const std::string wanted = Wanted();
    ASSERT_TRUE(TurnToAnother());
    // Clears the requests made so far, so that the single one counted below is the one that
    // follows the refusal.
    ClearRecords();
    Give();
    EXPECT_EQ(Counted("Deny trigger"), 1);
    EXPECT_EQ(Counted("Eat trigger"), 0);
    // With nobody to say a line the request comes straight back, for the same food.
    EXPECT_EQ(Requests(wanted), 1);
    EXPECT_EQ(Wanted(), wanted);
    // The first level has one food to eat, and a refusal must not use it up.
    EXPECT_EQ(Kitchen().foodsToEatAmount, 1);
    EXPECT_TRUE(Kitchen().allowSwipe);

    ASSERT_TRUE(TurnToWanted());
    ClearRecords();
    Give();
    EXPECT_EQ(Counted("Eat trigger"), 1);
    EXPECT_EQ(Count(heard, "play 0 chewing"), 1);
    // Input stays locked while the pet chews; this is what makes the two further taps below have
    // no effect.
    EXPECT_FALSE(Kitchen().allowSwipe);
    // A second tap while the pet chews is no second bite.
    Give();
    Run(0.5);
    Give();
    // Eat and Deny together must be one: a tap during the chewing is dropped, not answered with a
    // refusal.
    EXPECT_EQ(Counted("Eat trigger") + Counted("Deny trigger"), 1);
}

TEST_F(KitchenRow, AnEatenPlateStaysInTheRowEmptyAndIsRefused) {
    Open();
    ASSERT_TRUE(TurnToWanted());
    Give();
    ASSERT_TRUE(RunUntilReady()); // level 2: four plates, two foods to eat
    ASSERT_TRUE(TurnToWanted());
    // The plate is kept by pointer, since its index changes as the row turns.
    auto* eaten = Kitchen().foods[Kitchen().selectedFoodIndex];
    const std::string first = eaten->id;
    Give();
    ASSERT_TRUE(RunUntilReady());
    Run(1);
    EXPECT_TRUE(std::find(Kitchen().foods.begin(), Kitchen().foods.end(), eaten) != Kitchen().foods.end());
    EXPECT_EQ(eaten->id, first);
    // The plate object stays in the list with its id, and the missing food object is what marks it
    // as empty.
    EXPECT_EQ(eaten->foodObj, nullptr) << "the food is gone";
    EXPECT_EQ(Kitchen().foods.size(), 4u);

    // Ends for certain, as the foods of this row differ and the eaten plate keeps its id, so
    // turning brings it round.
    while (Centre() != first) {
        SwipeLeft();
        Run(0.5);
    }
    ClearRecords();
    Give();
    EXPECT_EQ(Counted("Deny trigger"), 1);
    EXPECT_EQ(Counted("Eat trigger"), 0);
    // Level 2 starts with two foods to eat and one is eaten, so one is left; offering the empty
    // plate must not lower that.
    EXPECT_EQ(Kitchen().foodsToEatAmount, 1);
}

TEST_F(KitchenRow, ThreeLevelsOfGrowingRowsNeverOfferAFoodAlreadyAskedFor) {
    Open();
    std::vector<std::string> asked;
    struct Level {
        size_t plates;
        int foods;
    };
    // The three levels ask for 1 + 2 + 3 = 6 foods, which the last check compares with the number
    // of different foods asked for.
    for (const Level& level : {Level{3, 1}, Level{4, 2}, Level{5, 3}}) {
        ASSERT_TRUE(RunUntilReady());
        EXPECT_EQ(Kitchen().foods.size(), level.plates);
        EXPECT_EQ(Kitchen().foodsToEatAmount, level.foods);
        // The whole new row is checked, not just the food requested from it: a food asked for in
        // an earlier level may not even be on show.
        for (const auto& food : Row())
            EXPECT_TRUE(std::find(asked.begin(), asked.end(), food) == asked.end()) << food << " again";
        for (int i = 0; i < level.foods; ++i) {
            ASSERT_TRUE(RunUntilReady());
            asked.push_back(Wanted());
            ASSERT_TRUE(TurnToWanted());
            // Cleared before each bite, so that a "correct" sound found afterwards belongs to this
            // bite.
            ClearRecords();
            Give();
            const double bite = Now();
            // After the last food of a level a false result is accepted, because no further
            // request needs to come when the third level is done.
            ASSERT_TRUE(RunUntilReady() || i + 1 == level.foods);
            if (i + 1 < level.foods) {
                // Two seconds of chewing, the pet's "yummy" and one more second.
                EXPECT_GE(Now() - bite, 3);
                // The sound belongs to the end of a level, so it must be absent while foods of the
                // level are still to come.
                EXPECT_EQ(Count(heard, "play 0 correct"), 0);
            }
        }
        if (level.plates < 5) {
            const auto* correct = First(heard, "play 0 correct");
            ASSERT_NE(correct, nullptr) << "the level's end";
            // The next level has begun by now: after the row of 3 plates the level is 2, after the
            // row of 4 it is 3.
            EXPECT_EQ(Kitchen().currentLevel, static_cast<int>(level.plates) - 1);
        }
    }
    Run(3.1);
    EXPECT_TRUE(Logged("Kitchen OnFinishEating food ended"));
    // The counter moves one past the third level when the meal ends.
    EXPECT_EQ(Kitchen().currentLevel, 4);
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 6u);
}

// A kitchen over a food table made here, as no content file could hold one this short: the
// loader refuses tables too short for the levels.
class KitchenTable : public KitchenPlay {
protected:
    // The id doubles as the name of the plate's template, so it must be a food that the default
    // pack contains.
    static std::shared_ptr<KitchenFood> Food(const std::string& id) {
        auto food = std::make_shared<KitchenFood>();
        food->id = id;
        food->objFood = Engine::Resources::Load<Engine::Template>("Templates/Kitchen/Foods/" + id);
        return food;
    }
    static void Build(std::shared_ptr<KitchenData> table) {
        auto* root = Engine::GameObject::Create("RoomKitchen");
        // Kept inactive while it is put together, so that the kitchen starts with its parent,
        // animator, plate template and food table in place. Activating it at the end sets it
        // going.
        root->SetActive(false);
        root->AddComponent<Trevam::Utils::SwipeController>();
        auto* kitchen = root->AddComponent<KitchenRoomBehaviour>();
        auto* parent = Engine::GameObject::Create("parentFood", root->transform());
        parent->transform()->localPosition = {360, 420, 0};
        kitchen->parentFood = parent->transform();
        kitchen->petAnimator =
            Engine::GameObject::Create("petAnimator", root->transform())->AddComponent<Engine::Animator>();
        kitchen->prefabFood = Engine::Resources::Load<Engine::Template>("Templates/Kitchen/Plate");
        kitchen->posOffset = Offset;
        kitchen->kitchenDB = std::move(table);
        root->SetActive(true);
    }
};

TEST_F(KitchenTable, AShortFoodTableRepeatsFoodsAndNeverLeavesARowEmpty) {
    struct Case {
        const char* what;
        std::vector<std::string> foods;
        // A level is given as foods to eat, then plates: {4, 2} asks for four foods from a row of
        // two.
        KitchenLevel l1, l2, l3;
        bool warns; // a row found no food left
    };
    // The warning depends on whether level 3 finds a food not yet asked for. Four foods with 1 + 2
    // requests before it leave one, so the row is filled without a warning. Two foods with 1 + 1
    // requests leave none, and the row falls back on the whole table.
    const Case cases[] = {
        {"just enough foods for distinct requests",
         {"apple", "banana", "bread", "cheese"},
         {1, 3},
         {2, 4},
         {3, 5},
         false},
        {"the last row finds none left", {"apple", "banana"}, {1, 2}, {1, 2}, {1, 2}, true},
        {"a single food", {"milk"}, {1, 1}, {1, 3}, {1, 1}, true},
        {"more to eat than there are plates",
         {"apple", "banana", "bread", "cheese", "carrot", "egg", "milk"},
         {4, 2},
         {1, 1},
         {1, 1},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = std::make_shared<KitchenData>();
        for (const auto& id : c.foods)
            table->Foods.push_back(Food(id));
        table->Level1 = c.l1;
        table->Level2 = c.l2;
        table->Level3 = c.l3;
        Build(table);
        // Reaching the end is the main point: a row without the wanted food would leave the meal
        // waiting until the 120 s are over.
        EXPECT_TRUE(FeedUntilTheMealIsOver(120)) << "the meal comes to its end";
        // Only the warning for level 3 is looked for, although a table with a single food is used
        // up after level 1 already.
        const auto* warning = First(logs, "Kitchen: no food is left for the row of level 3");
        EXPECT_EQ(warning != nullptr, c.warns);
        if (warning) {
            EXPECT_NE(warning->text.find("from the whole food table again"), std::string::npos);
        }
        // A fresh world for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(KitchenTable, AnEmptyPlateIsNoFoodEvenWhereTheRowRepeatsTheFoodAskedFor) {
    auto table = std::make_shared<KitchenData>();
    table->Foods = {Food("milk")};
    // Two foods to eat and three plates, but one food in the table, so the row has to repeat it
    // and the second request is for milk again.
    table->Level1 = {2, 3};
    table->Level2 = table->Level3 = {1, 1};
    Build(table);
    ASSERT_TRUE(RunUntilReady());
    // With equal ids on all plates, only the state of the plate can tell an eaten one from a full
    // one.
    ASSERT_EQ(Row(), (std::vector<std::string>{"milk", "milk", "milk"}));
    Give();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_EQ(Wanted(), "milk");
    ClearRecords();
    Give(); // the same plate, now empty
    EXPECT_EQ(Count(anims, "petAnimator Deny trigger"), 1);
    EXPECT_EQ(Count(anims, "petAnimator Eat trigger"), 0);
    // Brings a full plate of the same food to the centre. It is accepted, so the refusal before
    // was due to the empty plate and not to the food.
    SwipeLeft();
    Run(0.5);
    Give();
    EXPECT_EQ(Count(anims, "petAnimator Eat trigger"), 1);
}

} // namespace
