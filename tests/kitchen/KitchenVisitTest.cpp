// The kitchen inside the whole game: reached as the hunger bar reaches it, with the pet's
// voice, the hunger check, the cancel button, and the meal's gain landing in the main room.
#include "KitchenPlay.h"

#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Behaviours/Rooms/KitchenRoomBehaviour.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"

using Zandor::Managers::PetManager;

namespace {

// Plays visits to the kitchen in the running game and checks them against what the fixture
// recorded. A test boots the game, enters the room, lets time run, then offers plates or taps the
// cancel button; animations, sounds and log lines gather with their times in lists that First and
// Count search. The assertions read those lists beside the live state of the pet, the room and the
// rewards. A search starts from the oldest record unless given a time, so tests clear the records
// or pass a start time before looking for the effect of one action.
class KitchenVisit : public KitchenPlay {
protected:
    // Into the kitchen, and through the row's opening turn.
    void Visit() {
        Boot();
        Enter("RoomKitchen");
        Run(1.6);
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller goes on
    // without a tap having been made.
    static void TapCancel() {
        auto* button = Engine::GameObject::Find("btnCancel");
        ASSERT_NE(button, nullptr) << "the cancel button shows in the kitchen";
        Tap(Engine::Camera::ScreenCentreOf(*button));
    }
    // When a clip began on a channel, and the next line heard on it after `from`.
    const Record* Heard(const std::string& what, double from = 0) const { return First(heard, what, from); }
};

// The three values close in on the limit from both sides: 94.9 still eats, 95.5 already refuses,
// so it lies somewhere between them.
TEST_F(KitchenVisit, APetThatIsNotHungryRefusesBeforeAnyPlateAppears) {
    struct Case {
        float hunger;
        bool eats;
    };
    for (const Case& c : {Case{94.9f, true}, Case{95.5f, false}, Case{100, false}}) {
        SCOPED_TRACE("hunger " + std::to_string(c.hunger));
        Boot();
        // Set after Boot and before Enter, because the pet decides as the room begins; a value set
        // later would miss the decision.
        Pets().statusHunger = c.hunger;
        Enter("RoomKitchen");
        Frames(1);
        // Holds for both outcomes: even a pet about to refuse is in the Eating state until the
        // main room brings it back to Idle.
        EXPECT_EQ(Pets().CurrentState(), PetManager::PetState::Eating);
        if (c.eats) {
            EXPECT_FALSE(Kitchen().foods.empty());
            EXPECT_EQ(Count(anims, "petAnimator Deny"), 0);
        } else {
            EXPECT_TRUE(Kitchen().foods.empty());
            EXPECT_FALSE(Engine::GameObject::Find("btnCancel")) << "there is nothing to cancel";
            const auto* deny = First(anims, "petAnimator Deny trigger");
            ASSERT_NE(deny, nullptr);
            EXPECT_NEAR(deny->at, roomBegan, 0.021);
            // Just long enough to pass the 1.2 s between the shake of the head and the spoken
            // line.
            Run(1.3);
            const auto* line = Heard("play 1 VONotHungry_");
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->at - deny->at, 1.2, 0.021);
            // Searching from a millisecond before the line accepts a talking animation recorded at
            // the same moment, while leaving out an earlier one.
            EXPECT_NE(First(anims, "petAnimator Speaking true", line->at - 0.001), nullptr);
            ASSERT_TRUE(RunUntilScene("RoomMain", 10));
            // A refusal must leave no gain waiting for the main room to hand out.
            EXPECT_EQ(Pets().targetStatusHunger, 0);
            EXPECT_EQ(Pets().CurrentState(), PetManager::PetState::Idle);
        }
        // Each case needs a game of its own, so the fixture is taken down and set up by hand. The
        // last SetUp pairs with the TearDown that the test framework runs itself; a failed ASSERT
        // skips both calls here and leaves that final TearDown to clean up.
        TearDown();
        SetUp();
    }
}

TEST_F(KitchenVisit, ThePetAsksForAFoodByName) {
    Visit();
    // Wanted gives the name of the clip too, so the food the room expects and the food the child
    // hears are checked as one. The request is found although Visit has already run 1.6 s past it.
    const auto* request = Heard("play 1 " + Wanted());
    ASSERT_NE(request, nullptr) << Wanted();
    EXPECT_NEAR(request->at, roomBegan, 0.021);
    EXPECT_NE(First(anims, "petAnimator Speaking true"), nullptr);
    EXPECT_TRUE(Engine::GameObject::Find("btnCancel"));
    // The pet stops talking when its line is over.
    Run(4);
    EXPECT_NE(First(anims, "petAnimator Speaking false", request->at), nullptr);
}

TEST_F(KitchenVisit, AWrongFoodGetsADislikeLineAndTheSameRequestAgain) {
    Visit();
    ASSERT_TRUE(RunUntilReady());
    const std::string wanted = Wanted();
    ASSERT_TRUE(TurnToAnother());
    Run(3); // the request is over
    // Turning the row and the first request left records of their own; without clearing them the
    // searches below could match those instead of the answer to this offer.
    ClearRecords();
    Give();
    const double offered = Now();
    EXPECT_NE(First(anims, "petAnimator Deny trigger"), nullptr);
    const auto* dislike = Heard("play 1 VODislikeFood_");
    ASSERT_NE(dislike, nullptr);
    Run(4);
    const auto* again = Heard("play 1 " + wanted, offered);
    ASSERT_NE(again, nullptr) << "the same food, asked for again";
    EXPECT_GT(again->at, dislike->at + 0.5) << "after the dislike line and its half-second";
    EXPECT_EQ(Wanted(), wanted);
    // Level 1 asks for one food, and after the refusal that one is still to be eaten.
    EXPECT_EQ(Kitchen().foodsToEatAmount, 1) << "a refused food is not counted";
    EXPECT_EQ(Count(heard, "play 0 chewing"), 0);
}

TEST_F(KitchenVisit, TheRightFoodIsChewedThenPraised) {
    Visit();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_TRUE(TurnToWanted());
    Run(3);
    ClearRecords();
    Give();
    const auto* chew = Heard("play 0 chewing");
    ASSERT_NE(chew, nullptr);
    EXPECT_NE(First(anims, "petAnimator Eat trigger"), nullptr);
    // The praise comes 2 s after the chewing starts, so 2.1 s reaches it with a little to spare.
    Run(2.1);
    const auto* yummy = Heard("play 1 VOLikeFood_");
    ASSERT_NE(yummy, nullptr);
    EXPECT_NEAR(yummy->at - chew->at, 2, 0.021);
    const auto* correct = Heard("play 0 correct");
    Run(5);
    correct = Heard("play 0 correct");
    ASSERT_NE(correct, nullptr) << "level 1 asks for one food";
    EXPECT_GT(correct->at, yummy->at + 1);
    // A second later the row of level 2.
    Run(1.1);
    EXPECT_EQ(Kitchen().foods.size(), 4u);
    EXPECT_EQ(Kitchen().currentLevel, 2);
}

TEST_F(KitchenVisit, TheMealEndsInTheMainRoomWhereItsGainAndExperienceLand) {
    Visit();
    // Hunger and level are noted before the first bite, so that the later checks measure what the
    // meal adds, whatever the game starts with.
    const float hunger = Pets().statusHunger;
    const float level = Rewards().Level();
    ASSERT_TRUE(FeedUntilTheMealIsOver());
    const double ended = Now();
    // The counter has moved one past the third and last level.
    EXPECT_EQ(Kitchen().currentLevel, 4);
    // Praise, with the gain recorded but not yet shown.
    const auto* praise = Heard("play 1 VOGoodJob", ended - 0.001);
    ASSERT_NE(praise, nullptr);
    // The gain waits in targetStatusHunger while statusHunger keeps its old value; the main room
    // later moves the 40 across and sets the waiting amount back to 0.
    EXPECT_EQ(Pets().targetStatusHunger, 40);
    EXPECT_NEAR(Pets().statusHunger, hunger, 0.1);

    ASSERT_TRUE(RunUntilScene("RoomMain", 10));
    const double opened = Now();
    Run(1.1);
    EXPECT_NEAR(Pets().statusHunger, hunger, 0.1) << "the main room settles gains 1.2 s after it opens";
    // With the 1.1 s before it this makes 1.3 s, so the two checks stand on either side of the 1.2
    // s mark.
    Run(0.2);
    EXPECT_NEAR(Pets().statusHunger, hunger + 40, 0.1);
    EXPECT_EQ(Pets().targetStatusHunger, 0);
    EXPECT_EQ(Rewards().Level(), level + 15) << "the experience is saved with the gain";
    EXPECT_EQ(Zandor::Managers::GUIManager::Instance()->LevelShown(), level)
        << "the experience flies to the level bar first";
    Run(1.6);
    EXPECT_EQ(Zandor::Managers::GUIManager::Instance()->LevelShown(), level + 15);
    // The three runs add up to 2.9 s, which holds the level bar to catching up within three
    // seconds of the room opening.
    EXPECT_LT(Now() - opened, 3.0);
}

TEST_F(KitchenVisit, LeavingEarlyThroughTheCancelButtonAwardsNothing) {
    struct Case {
        const char* when;
        int bites; // right foods given before the cancel
        // Seconds run between the last bite and the tap. With no bites it counts from the end of
        // Visit, so 0.5 means 1.6 + 0.5 = 2.1 s of running in the room. The 1.96 falls just short
        // of the 2 s at which the praise is due.
        double after;
    };
    const Case cases[] = {
        {"while the pet asks for the first food", 0, 0.5},
        {"while the last food of the meal is chewed", 6, 1.0},
        // The room's scene goes only on the frame after the tap; its steps stop at once.
        {"released in the very frame the pet would say yummy for the last food", 6, 1.96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Visit();
        const float hunger = Pets().statusHunger;
        const float level = Rewards().Level();
        for (int bite = 0; bite < c.bites; ++bite) {
            ASSERT_TRUE(RunUntilReady());
            ASSERT_TRUE(TurnToWanted());
            Give();
        }
        Run(c.after);
        // Forgets the Eat triggers of the bites already given, so that the counts below see just
        // what the tap caused.
        ClearRecords();
        TapCancel();
        EXPECT_EQ(Count(anims, "petAnimator Eat"), 0) << "the tap was the button's, not the plate's";
        EXPECT_EQ(Count(anims, "petAnimator Deny"), 0);
        ASSERT_TRUE(RunUntilScene("RoomMain", 10));
        // Long enough for a gain to land at 1.2 s, or for a step left over from the kitchen to
        // show itself, before the checks that nothing changed.
        Run(4);
        EXPECT_EQ(Count(logs, "Kitchen OnFinishEating"), 0);
        EXPECT_EQ(Pets().targetStatusHunger, 0);
        EXPECT_NEAR(Pets().statusHunger, hunger, 0.1);
        EXPECT_EQ(Rewards().Level(), level);
        TearDown();
        SetUp();
    }
}

} // namespace
