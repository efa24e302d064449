// Bingo on the pack's own scene and boards, played with taps on the simulated clock. Frames
// are one fixed step long, so counting frames counts the steps the draws are timed by.
#include "MinigameFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/LevelDebugTool.h"
#include "Scripts/MiniGames/Bingo/BingoCard.h"
#include "Scripts/MiniGames/Bingo/BingoManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "platform/prefs/PrefsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

using Zandor::Data::Item;
using Zandor::Managers::BingoManager;
using Zandor::Minigames::Bingo::BingoCard;
// Holds the level to play: Play writes it before loading a scene, and a won level saves the next
// one under it.
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameBingo;

// Plays the game through its scene: Play loads a board, UntilDraw steps to the next call,
// CardCalled finds the card for it, and the tests tap that card and read the recorded sounds and
// saves. The helpers look objects up afresh each time, because a won level reloads the scene and
// leaves older pointers stale.
class BingoTest : public MinigameTest {
protected:
    void Play(int level, const std::string& scene = "Bingo") {
        // The level has to be stored before the scene loads, since the board is dealt from it
        // then. Clearing the records last leaves a test with only what happens after loading.
        PrefsStore::WriteInt(Key, level);
        LoadAlone(scene);
        ASSERT_NE(Find("Bingo"), nullptr);
        ASSERT_NE(Find("Bingo")->GetComponent<BingoManager>(), nullptr);
        ClearRecords();
    }
    static BingoManager& Game() { return *Find("Bingo")->GetComponent<BingoManager>(); }
    // The order matters to the callers: card i shows item i of the pool.
    static std::vector<BingoCard*> Cards() {
        return Game().parentItems->gameObject()->GetComponentsInChildren<BingoCard>();
    }
    // Frames until the globe draws again (the draw's frame included); 0 when it does not
    // within the limit.
    static int UntilDraw(int limit = 2000) {
        // A draw is noticed by the pointer changing, so another copy of the same item counts as a
        // new call. Holding the old pointer keeps that item alive meanwhile, so its address can't
        // be reused.
        const auto before = Game().currentItem;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Game().currentItem != before) return i;
        }
        return 0;
    }
    static bool SameCall(const Item& a, const Item& b) {
        if (a.id != b.id) return false;
        // Two uncoloured items match, an uncoloured and a coloured one don't; only when both have
        // a colour are the colour ids compared.
        if (!a.Variation || !b.Variation) return !a.Variation && !b.Variation;
        return a.Variation->id == b.Variation->id;
    }
    // The unfound card a child who knows the word taps.
    static BingoCard* CardCalled() {
        // The result is null when the call is an extra without a card or its card is already
        // found, so callers have to check.
        for (auto* card : Cards())
            if (!card->disabled && SameCall(*card->Item(), *Game().currentItem)) return card;
        return nullptr;
    }
    static int Marks(const BingoCard* card, const std::string& mark) {
        int count = 0;
        for (int i = 0; i < card->transform()->childCount(); ++i)
            count += card->transform()->GetChild(i)->gameObject()->name == mark;
        return count;
    }
    static int Hints() {
        int count = 0;
        for (auto* card : Cards())
            count += Marks(card, "feedbackHighlight");
        return count;
    }
    // Hands out a clone, so a test can colour it without changing the database's own item. The
    // index isn't checked against the theme's size.
    static std::shared_ptr<Item> ThemeItem(const std::string& theme, int index) {
        return Game().gameDB->GetThemeById(theme)->items[index]->Clone();
    }
    static std::shared_ptr<Zandor::Data::ColorVariation> Colour(const std::string& id) {
        for (auto& colour : Game().gameDB->Colors)
            if (colour->id == id) return colour;
        return nullptr;
    }
    static std::string Word(const Item& item) { return "play 1 " + item.audio->Name(); }
    // The pack's scene with other delays, loaded under another name.
    static void WriteSceneWithDelay(const std::string& name, double delayToStart) {
        // The delay is changed only if the manager sits on the scene's first object; the result
        // goes under a new name, leaving the pack's scene as it is.
        auto scene = nlohmann::json::parse(ReadContent("Scenes/Bingo.json"));
        for (auto& component : scene["objects"][0]["components"])
            if (component["type"] == "BingoManager") component["delayToStart"] = delayToStart;
        WriteScene(name, scene.dump());
    }
};

TEST_F(BingoTest, SixCardsAndAPoolOfEightCallEveryItemOnceBeforeAnyHint) {
    Play(3);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 6u);
    ASSERT_EQ(Game().poolSize, 8);
    ASSERT_EQ(Game().realPool.size(), 8u);
    EXPECT_EQ(Game().itemAmount, 6);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(Game().realPool[i]->id, cards[i]->Item()->id) << "the board's items come first";
        EXPECT_EQ(cards[i]->imgIcon->sprite, cards[i]->Item()->spriteMain);
    }

    std::multiset<std::string> pool, firstPass;
    for (auto& item : Game().realPool)
        pool.insert(item->id);
    for (int draw = 1; draw <= 8; ++draw) {
        ASSERT_GT(UntilDraw(), 0) << "draw " << draw;
        firstPass.insert(Game().currentItem->id);
        EXPECT_FALSE(Game().allowHighlight) << "draw " << draw;
        EXPECT_EQ(Hints(), 0) << "draw " << draw;
    }
    EXPECT_EQ(firstPass, pool);

    // From the ninth draw each call of an unfound card's item points at that card, once; an
    // extra item, or the item of a card found meanwhile, points at nothing.
    std::string found;
    int foundCalledAgain = 0;
    // Draws 9 to 24 are the second and third passes over the pool of 8. The first called card is
    // tapped in the second pass, so its item comes once more in the third.
    for (int draw = 9; draw <= 24; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        ASSERT_GT(UntilDraw(), 0);
        EXPECT_TRUE(Game().allowHighlight);
        const std::string id = Game().currentItem->id;
        // Compared before the tap below sets the found item, so the call on which the card is
        // found isn't counted.
        foundCalledAgain += id == found;
        auto* called = CardCalled();
        if (!called) {
            EXPECT_EQ(Hints(), 0) << id;
            continue;
        }
        EXPECT_EQ(Marks(called, "feedbackHighlight"), 1);
        EXPECT_EQ(Hints(), 1) << "the last hint is gone before the next call";
        if (found.empty()) {
            found = id;
            Tap(called->name());
            ASSERT_TRUE(called->disabled);
        }
    }
    EXPECT_EQ(foundCalledAgain, 1) << "the found item comes back in the third pass";
}

TEST_F(BingoTest, DrawsComeAfterTheStartDelayThenEveryCardDurationOfFixedSteps) {
    struct Case {
        const char* what;
        double delayToStart;
        float cardDuration; // -1: the level's
        int firstStep, everySteps;
    };
    // A step is 0.02 s: a delay of 2.5 s is 125 steps, and level 3's 200 steps are 4 s between
    // calls; 1.3 s and 4.5 s give 65 and 225.
    const Case cases[] = {
        {"the pack's delay, level 3", 2.5, -1, 125, 200},
        {"half a second, 3.5 s", 0.5, 3.5f, 25, 175},
        {"1.3 s, 4.5 s", 1.3, 4.5f, 65, 225},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the fixture again so that each case starts from a fresh game instead of the board
        // the last case left.
        TearDown();
        SetUp();
        // The start delay has to be in the scene when it loads, while the card duration can still
        // be set on the live manager before the first draw.
        WriteSceneWithDelay("BingoTiming", c.delayToStart);
        Play(3, "BingoTiming");
        if (c.cardDuration > 0) Game().cardDuration = c.cardDuration;
        // The set-up frame has run its own step already.
        EXPECT_EQ(UntilDraw() + 1, c.firstStep);
        for (int draw = 2; draw <= 6; ++draw)
            EXPECT_EQ(UntilDraw(), c.everySteps) << "draw " << draw;
    }
}

TEST_F(BingoTest, ADrawSpinsTheGlobeHidesThePictureAndSaysTheColourThenTheItem) {
    Play(5);
    ASSERT_GT(UntilDraw(), 0);
    const auto item = Game().currentItem;
    ASSERT_TRUE(item && item->Variation);
    EXPECT_EQ(Game().globe->CurrentState(), "Spin");
    EXPECT_FALSE(Game().currentCard->gameObject()->activeSelf());
    EXPECT_FALSE(Game().currentCardTint->gameObject()->activeSelf());
    EXPECT_EQ(Game().currentCard->sprite, item->spriteMain);
    EXPECT_EQ(Game().currentCardTint->sprite, item->spriteTint);
    EXPECT_EQ(Game().currentCardTint->color, item->Variation->color);
    const double drawn = Now();
    Run(1.5);
    EXPECT_NEAR(HeardAt("play 1 " + item->Variation->audio->Name()), drawn, 1e-9);
    // The item's word waits for the colour's clip to end; the tolerance is a little over one step
    // of 0.02 s.
    EXPECT_NEAR(HeardAt(Word(*item)), drawn + item->Variation->audio->Length(), 0.021);
}

TEST_F(BingoTest, ATapIsRightOnlyForTheCalledItemInTheCalledColour) {
    struct Case {
        const char* what;
        int cardItem;           // index in "vehicles"; the call is item 0
        const char* cardColour; // nullptr: none
        const char* callColour;
        bool right;
    };
    const Case cases[] = {
        {"the green car for the green car", 0, "green", "green", true},
        {"the yellow car for the green car", 0, "yellow", "green", false},
        {"the green bus for the green car", 1, "green", "green", false},
        {"an uncoloured car for the car", 0, nullptr, nullptr, true},
        {"an uncoloured bus for the car", 1, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play(5);
        auto* card = Cards()[0];
        auto onClick = [](BingoCard* tapped) { Game().OnClickCard(tapped); };
        auto onCard = ThemeItem("vehicles", c.cardItem);
        if (c.cardColour) onCard->Variation = Colour(c.cardColour);
        // Card 0 is given a chosen item, so the case doesn't depend on what was dealt.
        card->Init(onCard, onClick);
        ASSERT_GT(UntilDraw(), 0);
        auto call = ThemeItem("vehicles", 0);
        if (c.callColour) call->Variation = Colour(c.callColour);
        // A real draw comes first, because taps before it do nothing; then its item is replaced by
        // the case's own. The records are cleared so that only the tap's sound is left to compare.
        Game().currentItem = call;
        ClearRecords();

        const int before = Game().itemAmount;
        Tap(card->name());
        EXPECT_EQ(card->disabled, c.right);
        EXPECT_EQ(card->btn->interactable, !c.right);
        EXPECT_EQ(Game().itemAmount, c.right ? before - 1 : before);
        EXPECT_EQ(Marks(card, "feedbackRight"), c.right ? 1 : 0);
        EXPECT_EQ(Marks(card, "feedbackWrong"), c.right ? 0 : 1);
        EXPECT_EQ(Heard(), std::vector<std::string>{c.right ? "play 0 correct" : "play 1 VOTryAgain"});
        EXPECT_EQ(Game().currentCard->gameObject()->activeSelf(), c.right);
        EXPECT_EQ(Game().currentCardTint->gameObject()->activeSelf(), c.right && c.callColour != nullptr);
        EXPECT_EQ(card->imgIcon->gameObject()->activeSelf(), !c.right) << "a found card shows its empty face";
        // Right or wrong, the same call stays until the next draw, and the level goes on.
        EXPECT_EQ(Game().currentItem, call);
        EXPECT_TRUE(Game().playing);
    }
}

TEST_F(BingoTest, TapsBeforeTheFirstDrawAndOnAFoundCardDoNothing) {
    Play(1);
    auto* card = Cards()[0];
    Tap(card->name());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Marks(card, "feedbackWrong") + Marks(card, "feedbackRight"), 0);
    EXPECT_EQ(Game().itemAmount, 4);

    // Found: the next call of the same item finds nothing more on it.
    ASSERT_GT(UntilDraw(), 0);
    // The call is forced to this card's item, so the tap is right: the count goes from 4 to 3, and
    // the second tap has to leave it at 3.
    Game().currentItem = card->Item()->Clone();
    Tap(card->name());
    ASSERT_TRUE(card->disabled);
    ClearRecords();
    Tap(card->name());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Game().itemAmount, 3);
}

TEST_F(BingoTest, OnAColouredLevelTheHintPointsAtTheFirstUnfoundCardOfTheItemWhateverItsColour) {
    Play(5);
    auto cards = Cards();
    auto onClick = [](BingoCard* tapped) { Game().OnClickCard(tapped); };
    auto yellow = ThemeItem("vehicles", 0), green = ThemeItem("vehicles", 0);
    yellow->Variation = Colour("yellow");
    green->Variation = Colour("green");
    cards[0]->Init(yellow, onClick);
    cards[1]->Init(green, onClick);
    Game().currentItem = green->Clone();
    // Called directly, without waiting for the draw on which hints begin. The hint goes by the
    // item's id and the card order, so the yellow car is marked for the green call.
    Game().HighlightCard();
    EXPECT_EQ(Marks(cards[0], "feedbackHighlight"), 1);
    EXPECT_EQ(Marks(cards[1], "feedbackHighlight"), 0);
    // Once the first is found the hint moves on.
    cards[0]->Disable();
    Game().HighlightCard();
    EXPECT_EQ(Marks(cards[1], "feedbackHighlight"), 1);
}

TEST_F(BingoTest, ColouredBoardsGiveCopiesOfOneItemDifferentColours) {
    // Level 5 deals ten calls from one theme of eight or nine items, so some items are called
    // twice: once for their card and once as an extra, in another colour.
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        // Seeding comes before Play, because loading the board deals the items and colours.
        Engine::Random::Seed(seed);
        Play(5);
        for (auto* card : Cards()) {
            const auto& item = *card->Item();
            ASSERT_TRUE(item.Variation);
            EXPECT_TRUE(card->imgTint->gameObject()->activeSelf());
            EXPECT_EQ(card->imgTint->sprite, item.spriteTint);
            EXPECT_EQ(card->imgTint->color, item.Variation->color);
        }
        std::map<std::string, std::set<std::string>> colours;
        std::map<std::string, size_t> copies;
        for (auto& item : Game().realPool) {
            ASSERT_TRUE(item->Variation);
            colours[item->id].insert(item->Variation->id);
            ++copies[item->id];
        }
        // Fewer distinct items than calls proves that at least one came twice; without a repeat
        // the check below would show nothing. Two copies in green and yellow give a set of 2 for 2
        // copies, both in green a set of 1.
        ASSERT_LT(copies.size(), Game().realPool.size());
        for (auto& [id, n] : copies)
            EXPECT_EQ(colours[id].size(), n) << id;
    }
}

TEST_F(BingoTest, APoolSizeNotAboveTheCardsGivesNoExtrasAndAHugeOneIsHeldBack) {
    struct Case {
        int poolSize;
        size_t pool;
    };
    // Level 1 has four cards: sizes 0 and 4 add nothing, 5 adds one extra, and the huge one stops
    // at the manager's limit.
    for (const Case c :
         {Case{0, 4}, Case{4, 4}, Case{5, 5}, Case{2'000'000'000, BingoManager::MaxPoolSize}}) {
        SCOPED_TRACE("pool size " + std::to_string(c.poolSize));
        TearDown();
        SetUp();
        // The first load makes the database reachable; its level is then changed and the scene
        // loaded again, which deals from the new size.
        Play(1);
        Game().gameDB->GetBingoLevel(1)->poolSize = c.poolSize;
        LoadAlone("Bingo");
        EXPECT_EQ(Game().realPool.size(), c.pool);
        EXPECT_EQ(Game().itemAmount, 4);
    }
}

TEST_F(BingoTest, EveryLevelIsWonByTappingEachCardWhenItIsCalled) {
    Zandor::DebugTool::LevelDebugTool::SetAvailable(true);
    Play(1);
    const int count = Game().maxLevels;
    ASSERT_EQ(count, 6);
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Drops what the last level recorded, its scene load included, so the exact comparisons
        // below see this level alone.
        ClearRecords();
        ASSERT_EQ(Game().currentLevel, level);
        const int cards = static_cast<int>(Cards().size());
        ASSERT_GT(cards, 0);
        ASSERT_EQ(Game().itemAmount, cards);
        int found = 0;
        // Three passes over the pool bound the loop, so a level that can't be won fails on the
        // count below instead of running on.
        for (int draw = 0; draw < 3 * Game().poolSize && Game().itemAmount > 0; ++draw) {
            ASSERT_GT(UntilDraw(), 0);
            if (auto* card = CardCalled()) {
                Tap(card->name());
                ASSERT_TRUE(card->disabled);
                ++found;
            }
        }
        ASSERT_EQ(found, cards);
        EXPECT_EQ(Game().itemAmount, 0);
        EXPECT_FALSE(Game().playing) << "drawing stops at the last find";
        const double last = Now();
        const double untilNext = 0.5 + Game().delayToChangeLevel;
        int spins = 0;
        // The listener refers to the local counter, so it has to be removed before this turn of
        // the loop ends. No fatal check stands between the two calls, as it would return with the
        // listener still in place.
        const int token = Engine::Animator::ParameterChanged.Subscribe(
            [&spins](Engine::Animator*, const std::string& parameter, const std::string&) {
                spins += parameter == BingoManager::Param_Spin;
            });
        Run(untilNext - FrameSeconds); // up to the frame before the next level loads
        Engine::Animator::ParameterChanged.Unsubscribe(token);
        EXPECT_EQ(spins, 0);
        EXPECT_NEAR(HeardAt("play 1 VOGoodJob"), last + 0.5, 0.021);
        EXPECT_EQ(HeardAt("play 1 VOTryAgain"), -1);
        // Winning the last level wraps the saved level from 6 to 1 and shows the ending screen, so
        // the walk through the levels ends there.
        const int next = level < count ? level + 1 : 1;
        EXPECT_EQ(Saved(), std::vector<std::string>{std::string(Key) + " " + std::to_string(next)});
        if (level == count) {
            EXPECT_NE(Find("endingScreen"), nullptr);
            break;
        }
        // The run above stopped a frame short, so these frames carry the game through the load of
        // the next board.
        Frames(2);
        ASSERT_EQ(Scenes(), std::vector<std::string>{"Bingo"});
        EXPECT_EQ(Find("txtLevel")->GetComponent<Engine::Text>()->text(), std::to_string(next));
    }
}

TEST_F(BingoTest, EveryBoardFitsThePortraitScreenWithLargeSeparateCards) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        Play(level);
        auto corners = [](Engine::Transform* t) {
            const auto r = Engine::Rect::Of(*t);
            const auto a = t->TransformPoint({r.x, r.y, 0}),
                       b = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
            return Engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        const auto caller = corners(Find("callerPanel")->transform());
        std::vector<Engine::Rect> placed;
        for (auto* card : Cards()) {
            const auto r = corners(card->transform());
            EXPECT_GE(r.width, 48);
            EXPECT_GE(r.height, 48);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 720);
            EXPECT_LE(r.y + r.height, caller.y) << card->name() << " reaches the caller";
            // Two rectangles are apart when one lies wholly to one side of the other; touching
            // edges pass. The card joins the list only afterwards, so it isn't compared with
            // itself.
            for (const auto& other : placed)
                EXPECT_TRUE(r.x >= other.x + other.width || other.x >= r.x + r.width ||
                            r.y >= other.y + other.height || other.y >= r.y + r.height)
                    << card->name() << " overlaps another card";
            placed.push_back(r);
        }
    }
}

} // namespace
