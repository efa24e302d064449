// Cups on the pack's own scene and boards, on the simulated clock.
#include "MinigameFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/CupMovementList.h"
#include "Scripts/MiniGames/Cups/CupItem.h"
#include "Scripts/MiniGames/Cups/CupsManager.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using Zandor::Managers::CupsManager;
using Zandor::Minigames::Cups::CupItem;
// Drives the Cups game through its call, shuffles and taps on a simulated clock, then compares cup
// state, sounds, saved level and loaded scenes. Play comes first in each test, because it loads
// the scene and fills the game pointer that the cup helpers read. Run and Frames then use up the
// game's own delays in the order the game waits for them. Records are cleared before the stretch
// being judged, so older sounds cannot satisfy a check.
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameCups;

class CupsTest : public MinigameTest {
protected:
    // The level is stored before the scene loads, so the manager can start from it. Clearing the
    // records last drops whatever loading produced. It returns void because ASSERT_NE needs that.
    void Play(int level) {
        PrefsStore::WriteInt(Key, level);
        LoadAlone("Cups");
        game = Find("Cups")->GetComponent<CupsManager>();
        ASSERT_NE(game, nullptr);
        ClearRecords();
    }
    static bool Open(const CupItem* cup) { return cup->anim->GetBool(CupItem::Param_Open); }
    // Compares item pointers, so a cup holding a clone of the called item does not match.
    CupItem* CalledCup() const {
        for (auto* cup : game->cups)
            if (cup->Item() == game->currentItem) return cup;
        return nullptr;
    }
    // Compares ids rather than pointers, so a cup with a copy of the called item is passed over as
    // well.
    CupItem* OtherCup() const {
        for (auto* cup : game->cups)
            if (cup->Item()->id != game->currentItem->id) return cup;
        return nullptr;
    }
    // Runs until the cups take taps; the time it took, or a negative number after `limit` seconds.
    double UntilTappable(double limit) {
        const double start = Now();
        while (Now() - start < limit) {
            // The first cup speaks for the whole row. The check comes before the frame, so cups
            // that already take taps give 0.
            if (game->cups[0]->allowInput) return Now() - start;
            Frames(1);
        }
        return -1;
    }
    CupsManager* game = nullptr;
};

TEST_F(CupsTest, ACrossingSlidesOneCupInFrontAndTheOtherBehind) {
    Play(1);
    // Stops the scene's own sequence, which would otherwise call and shuffle alongside the one
    // started below.
    game->StopAllCoroutines();
    game->delayToStart = game->delayToCall = game->delayToClose = game->delayToShuffle = 0;
    game->currentItem->audio = nullptr; // no call to wait for
    // With one second per step, the first half-second run lands in mid-crossing and the second
    // completes it.
    game->animDuration = 1;
    auto list = std::make_shared<Zandor::Data::CupMovementList>();
    list->amountCups = 3;
    auto swap = std::make_shared<Zandor::Data::CupMovement>();
    // Places count from 1: the cup at 1 goes to 2 and the one at 2 to 1, so A, B, C becomes B, A,
    // C.
    swap->moves = {{1, 2}, {2, 1}};
    list->movements = {swap};

    // A copy, since the shuffle reorders the game's own list; before[0] stays the same cup
    // throughout.
    auto before = game->cups;
    const auto places = game->cupsPosition;
    auto* board = before[0]->transform()->parent();
    game->StartCoroutine(game->Shuffle(list, 1));
    // The step puts the cups in their new places at once, before they move.
    for (int i = 0; i < 10 && game->cups == before; ++i)
        Frames(1);
    ASSERT_EQ(game->cups, (std::vector<CupItem*>{before[1], before[0], before[2]}));
    Run(0.5);
    EXPECT_NEAR(before[0]->transform()->localScale.x, 1.1f, 0.01f);
    EXPECT_NEAR(before[1]->transform()->localScale.x, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(before[2]->transform()->localScale.x, 1.0f);
    EXPECT_EQ(board->GetChild(board->childCount() - 1), before[0]->transform())
        << "the first cup passes in front";
    EXPECT_EQ(board->GetChild(0), before[1]->transform()) << "the second passes behind";
    // On its way (the default ease decides how far).
    EXPECT_GT(before[0]->transform()->position().x, places[0].x + 1);
    EXPECT_LT(before[0]->transform()->position().x, places[1].x - 1);
    EXPECT_FALSE(before[0]->allowInput);
    Run(0.5);
    for (int place = 0; place < 3; ++place) {
        EXPECT_FLOAT_EQ(game->cups[place]->transform()->position().x, places[place].x);
        EXPECT_FLOAT_EQ(game->cups[place]->transform()->localScale.x, 1.0f);
    }
    Frames(1);
    EXPECT_TRUE(game->cups[0]->allowInput);
}

TEST_F(CupsTest, TheCupsShowTheCalledItemThenCloseAndShuffle) {
    Play(1);
    Run(game->delayToStart);
    for (auto* cup : game->cups)
        EXPECT_TRUE(Open(cup));
    Run(game->delayToCall);
    EXPECT_GE(HeardAt("play 1 " + game->currentItem->audio->Name()), 0);
    // The cups stay open for the whole spoken word and then delayToClose; the extra 0.02 is one
    // frame of slack.
    Run(game->currentItem->audio->Length() + game->delayToClose + 0.02);
    for (auto* cup : game->cups)
        EXPECT_FALSE(Open(cup));
    // Three steps of a second each after delayToShuffle.
    EXPECT_NEAR(UntilTappable(10), game->delayToShuffle + 3 * 1.0, 0.041);
}

TEST_F(CupsTest, TapsCountOnlyBetweenTheShuffleAndTheFirstTap) {
    Play(1);
    Run(game->delayToStart + game->delayToCall + 2);
    Tap(game->cups[0]->name());
    for (auto* cup : game->cups)
        EXPECT_FALSE(Open(cup)) << "a tap during the shuffle opened a cup";
    // Zero would mean the cups already took taps, and the tap above would then have proved nothing
    // about the shuffle.
    ASSERT_GT(UntilTappable(10), 0);
    Run(1);
    EXPECT_GT(game->cups[1]->imgGlow->color.a, 0.5f) << "the cups glow while they can be tapped";
    CupItem* tapped = game->cups[0];
    Tap(tapped->name());
    EXPECT_TRUE(Open(tapped));
    for (auto* cup : game->cups)
        EXPECT_FALSE(cup->allowInput);
    Run(0.5);
    for (auto* cup : game->cups)
        EXPECT_FLOAT_EQ(cup->imgGlow->color.a, 0.0f);
}

TEST_F(CupsTest, TheCupOfTheCalledItemWinsAndAnyOtherReplaysTheLevel) {
    struct Case {
        // The third case is right although the tapped cup is not the one the game picked: holding
        // an equal item is enough, even as a separate object.
        const char* what;
        bool right;
        bool twin; // another cup hides the called item too
    };
    for (const Case c : {Case{"the called cup", true, false}, Case{"another cup", false, false},
                         Case{"another cup with the same item", true, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play(2);
        ASSERT_GT(UntilTappable(20), 0);
        CupItem* tapped = c.right && !c.twin ? CalledCup() : OtherCup();
        if (c.twin) {
            auto twin = game->currentItem->Clone();
            // Puts a clone of the called item under a different cup, with a handler that still
            // leads to OnClickCup. Input is then switched on explicitly, so the tap does not
            // depend on what Init leaves it at.
            tapped->Init(twin, [this](CupItem* cup) { game->OnClickCup(cup); });
            tapped->ToggleInput(true);
        }
        ClearRecords();
        Tap(tapped->name());
        Run(game->delayToCheckItem);
        EXPECT_EQ(HeardAt("play 1 correct") >= 0, c.right);
        EXPECT_NE(tapped->transform()->Find(c.right ? "feedbackRight" : "feedbackWrong"), nullptr);
        for (auto* cup : game->cups)
            EXPECT_TRUE(Open(cup)) << "every cup shows what it hid";
        Run(0.5);
        EXPECT_GE(HeardAt(c.right ? "play 1 VOGoodJob" : "play 1 VOTryAgain"), 0);
        // From level 2 a right cup saves 3, while a wrong one writes nothing. Both reload the
        // scene.
        EXPECT_EQ(Saved(),
                  c.right ? std::vector<std::string>{std::string(Key) + " 3"} : std::vector<std::string>{});
        Run(game->delayToChangeLevel + 0.05);
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Cups"});
    }
}

TEST_F(CupsTest, EveryBoardHasShufflesMadeForItsCups) {
    Play(1);
    for (auto& level : game->gameDB->CupsGame.levels) {
        SCOPED_TRACE(level->id);
        auto board = Engine::Resources::Load<Engine::Template>("Templates/Minigames/Boards/" + level->id);
        ASSERT_NE(board, nullptr);
        auto* made = Engine::GameObject::Instantiate(*board);
        const int cups = static_cast<int>(made->GetComponentsInChildren<CupItem>().size());
        // Moves name cups by place, so a list must be made for exactly the board's number: three
        // cups need amountCups 3.
        EXPECT_EQ(game->gameDB->CupsGame.GetMoveListByAmount(cups)->amountCups, cups);
        for (auto* cup : made->GetComponentsInChildren<CupItem>())
            EXPECT_FLOAT_EQ(cup->transform()->localScale.x, 1.0f) << "the shuffle scales cups back to 1";
        Engine::GameObject::Destroy(made);
    }
}

} // namespace
