/*
 * Runs the main room inside the booted game and checks what happens around visits to it: gains
 * earned while away, the pet's greeting, and the balloon with its showcased objects. A test boots
 * through the fixture, calls the room or a manager directly, steps the simulated clock with Run
 * and reads back object state, animator events, sounds or log lines. Tests about absence leave for
 * the kitchen and return, because pending gains are settled when the room opens. Exact moments are
 * pinned by two checks one 20 ms frame apart, the first still seeing the old state.
 */
#include "HudFixture.h"

#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <functional>

using Zandor::Behaviours::MainRoomBehaviour;
using XP = Zandor::Managers::RewardManager::XPType;

namespace {

// Compares whole lines, so an animator event must be given with its object, parameter and value,
// as in "pet Hello trigger".
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// EXPECT is used because gtest's ASSERT macros need a function that returns void; the item's name
// in the message tells which template failed to load.
std::shared_ptr<Engine::Template> Showcase(const std::string& item) {
    auto t = Engine::Resources::Load<Engine::Template>("Templates/Room/Showcase/" + item);
    EXPECT_NE(t, nullptr) << item;
    return t;
}

// Returns the colour by value, so a check after a change has to call this again. The object must
// carry a Graphic, since the result of the lookup is dereferenced directly.
Engine::Color ColourOf(Engine::GameObject* object) {
    return object->GetComponentInChildren<Engine::Graphic>(true)->color;
}

// Asks for the instance at each call, because tests leave the room and come back, and a reference
// kept across that could outlive its object. Call it only while the main room exists.
MainRoomBehaviour& Room() {
    return *MainRoomBehaviour::Instance();
}

} // namespace

class MainRoom : public HudTest {
protected:
    // Leaves for the kitchen and waits there, so that what is earned stays pending.
    void GoToTheKitchen() {
        Controller().ChangeRoom("RoomKitchen", true);
        Run(1.5);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(ActiveScene(), "RoomKitchen");
    }
    // Back to the main room; returns once it has opened.
    void ComeBack() {
        Controller().ChangeRoom("RoomMain", true);
        // Stepping single frames makes this return on the frame in which the room became active,
        // which is the zero point for the timings in the tests. The cap of 100 frames is 2 s.
        for (int i = 0; i < 100 && ActiveScene() != "RoomMain"; ++i)
            Frames(1);
        ASSERT_EQ(ActiveScene(), "RoomMain");
    }
};

// The gain lands 1.2 s after the room opens: at 1.18 s hunger is unchanged, one frame later it is
// 40 higher.
TEST_F(MainRoom, GainsEarnedElsewhereLand12SecondsAfterItOpens) {
    Boot();
    GoToTheKitchen();
    const float hunger = Pets().statusHunger;
    const float level = Rewards().Level();
    Pets().UpdateStatusHunger(XP::Kitchen);
    Run(1);
    // A whole second in the kitchen changes nothing, which shows that the gain is held back and
    // not merely late.
    EXPECT_EQ(Pets().statusHunger, hunger);

    ComeBack();
    Run(1.18);
    EXPECT_EQ(Pets().statusHunger, hunger);
    Run(0.02);
    EXPECT_EQ(Pets().statusHunger, hunger + 40);
    EXPECT_EQ(Count(AnimEvents(), "frameHunger PulseGreen trigger"), 1);
    // Its experience is saved at once and shown when its star lands.
    EXPECT_EQ(Rewards().Level(), level + 15);
    // The star sets off with the gain at 1.2 s and flies for 1.5 s, so the shown level changes 2.7
    // s after the room opened, while the real level has been 15 higher since 1.2 s.
    Run(1.48);
    EXPECT_EQ(Gui().LevelShown(), level);
    Run(0.02);
    EXPECT_EQ(Gui().LevelShown(), level + 15);
}

TEST_F(MainRoom, ADailyQuestCompletedElsewhereShowsWhenTheRoomOpens) {
    Boot();
    GoToTheKitchen();
    // The quest must still be open for today, otherwise the count set next would lead to nothing
    // and the later checks would fail for another reason.
    ASSERT_TRUE(Rewards().allowRewardDailyQuest);
    Rewards().dailyRewardCon = 4; // four needs filled while away
    ComeBack();
    Run(1.18);
    // The stored date marks the moment the quest is paid; it appears at the same 1.2 s at which
    // other pending gains land.
    EXPECT_FALSE(PrefsStore::HasValue("LastDailyQuestDate"));
    Run(0.02);
    EXPECT_TRUE(PrefsStore::HasValue("LastDailyQuestDate"));
    EXPECT_EQ(Count(Heard(), "play 0 daily_quest"), 1);
    // The pop-up waits another 1.6 s after the quest is paid, so that the stars of the status bars
    // go first.
    Run(1.6);
    EXPECT_TRUE(Gui().dailyQuest->activeSelf());
}

TEST_F(MainRoom, ThePetGreetsTheChildOnlyOnTheFirstVisitOfARun) {
    struct Case {
        const char* what;
        bool playedBefore;
        const char* greeting;
    };
    for (const Case& c : {Case{"nothing saved", false, "StartTreeDialogue/Chat/Intro/FirstMeeting"},
                          Case{"played before", true, "StartRandomTreeChatIntro"}}) {
        SCOPED_TRACE(c.what);
        // gtest has already called SetUp for the first case, so each round closes the running
        // fixture before opening a new one. The last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        // A saved status time is what makes the game count as played before. It has to be in the
        // store before Boot, since the greeting is chosen after the scene loads.
        if (c.playedBefore)
            PrefsStore::WriteText(PlayerPrefsConstants::TimeUpdatedStatus,
                                  "2026-12-22T08:00:00.0000000+01:00");
        // Boot returns 0.4 s after the room settled, when the pet said hello; the intro chat
        // follows the hello by 1.8 s.
        Boot(true);
        EXPECT_EQ(Count(bootAnimEvents, "pet Hello trigger"), 1);
        // Counted from the hello, this is 0.4 + 1.36 = 1.76 s, just short of the intro's 1.8 s;
        // the next 0.1 s passes it.
        Run(1.36);
        EXPECT_FALSE(Logged("StartRandomTree") || Logged("StartTree"));
        Run(0.1);
        EXPECT_TRUE(Logged(c.greeting));
        // On a first game the random intro must not follow the first meeting as well.
        EXPECT_EQ(Logged("StartRandomTreeChatIntro"), c.playedBefore) << "one greeting";

        GoToTheKitchen();
        ClearRecords();
        ComeBack();
        // Four seconds leave ample room for a hello and the intro 1.8 s after it, so their absence
        // means that the return did not greet.
        Run(4);
        EXPECT_EQ(Count(AnimEvents(), "pet Hello trigger"), 0);
        EXPECT_FALSE(Logged("StartRandomTree") || Logged("StartTree"));

        Engine::World::Instance().Clear(); // a restart greets again
        // The flag belongs to the class and not to a room object, so it survives the change to the
        // kitchen and back. Clearing the world has to reset it, or the next run would start
        // without a greeting.
        EXPECT_FALSE(MainRoomBehaviour::initialized);
    }
}

// What the child starts while the pet says hello is theirs: the intro chat would stop it.
TEST_F(MainRoom, TheGreetingStaysUnsaidOnceTheChildHasStartedSomething) {
    using Chat = Zandor::Managers::ChatManager;
    using State = Zandor::Managers::PetManager::PetState;
    struct Case {
        const char* what;
        std::function<void()> start;
        State after; // what the pet is doing when the intro would have begun
    };
    const Case cases[] = {
        {"a chat", [] { Chat::Instance()->StartRandomTree(Chat::TreeTypes::ChatMusic); }, State::Chating},
        {"a chat game", [] { Chat::Instance()->StartMinigameGuess(); }, State::Chating},
        {"a song",
         [] {
             Controller().StartSong(
                 Engine::Resources::Load<Engine::AudioClip>("Audio/Music/Songs/SingAlong"));
         },
         State::Dancing},
        {"a chat cancelled again",
         [] {
             Chat::Instance()->StartRandomTree(Chat::TreeTypes::ChatMusic);
             // The cancel comes about 1.2 s after the hello, still before the intro is due at 1.8
             // s. It shows that an activity which is already over keeps the intro away too.
             Run(0.3);
             Controller().OnCancelActions();
         },
         State::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World::Instance().Clear(); // a new run, which greets
        Boot(true);
        // Without a hello there would be no intro to suppress, and the checks below would pass for
        // nothing.
        ASSERT_EQ(Count(bootAnimEvents, "pet Hello trigger"), 1);
        // With the 0.4 s that Boot spends after the hello, the child acts at 0.9 s, halfway to the
        // intro.
        Run(0.5);
        c.start();
        // Drops what the start itself logged and played, so that the records below hold only what
        // came afterwards.
        ClearRecords();
        Run(2);
        // Both intros are ruled out, because which one would come depends on whether a status time
        // has been saved.
        EXPECT_FALSE(Logged("StartRandomTreeChatIntro"));
        EXPECT_FALSE(Logged("StartTreeDialogue/Chat/Intro/FirstMeeting"));
        EXPECT_EQ(Pets().CurrentState(), c.after);
        // A "stop 1" here would mean that something cut off the running activity's sound. The
        // cancelled chat has nothing left to protect.
        if (c.after != State::Idle) EXPECT_EQ(Count(Heard(), "stop 1"), 0);
    }
}

TEST_F(MainRoom, TheBalloonOpensAndClosesByItsAnimation) {
    Boot();
    auto* balloon = Room().baloonAnim->gameObject();
    EXPECT_FALSE(balloon->activeSelf());
    Room().ShowBalloon();
    EXPECT_TRUE(balloon->activeSelf());
    EXPECT_EQ(AnimEvents(), std::vector<std::string>{"baloonAnim Show trigger"});
    Run(0.5);
    EXPECT_EQ(Room().baloonAnim->CurrentState(), "Open");
    Room().HideBaloon();
    Run(0.5);
    // Hiding plays the closing animation and leaves the object active, so activeSelf cannot tell
    // whether the balloon is open; the animator's state can.
    EXPECT_TRUE(balloon->activeSelf());
    EXPECT_EQ(Room().baloonAnim->CurrentState(), "Closed");
}

TEST_F(MainRoom, ASilhouetteTurnsIntoTheObjectForThreeSeconds) {
    Boot();
    Room().ShowcaseObj(Showcase("Animals/cat"), true);
    auto* shown = Room().currentShowcaseObj;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), Room().parentGuessObj);
    EXPECT_EQ(shown->transform()->localPosition, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(shown->transform()->localScale, Engine::Vector3(1, 1, 1));
    EXPECT_EQ(ColourOf(shown), Engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(Room().baloonAnim->gameObject()->activeSelf());
    // Time alone does not reveal the object: it stays black until RevealAndHide is called.
    Run(2);
    EXPECT_EQ(ColourOf(shown), Engine::Color(0, 0, 0, 1));

    ClearRecords();
    Room().RevealAndHide();
    EXPECT_EQ(ColourOf(shown), Engine::Color(1, 1, 1, 1));
    Run(2.98);
    EXPECT_TRUE(Engine::World::Instance().IsAlive(shown));
    EXPECT_EQ(Count(AnimEvents(), "baloonAnim Hide trigger"), 0);
    Run(0.02);
    EXPECT_EQ(Count(AnimEvents(), "baloonAnim Hide trigger"), 1);
    // The room lets go of the object at once, but the object itself is gone only a frame later.
    // That is why the world is asked whether it is alive and the old pointer is not followed.
    EXPECT_EQ(Room().currentShowcaseObj, nullptr);
    Frames(1);
    EXPECT_FALSE(Engine::World::Instance().IsAlive(shown));
}

TEST_F(MainRoom, HidingDuringARevealRemovesTheObjectAtOnce) {
    Boot();
    Room().ShowcaseObj(Showcase("Food/pizza"), true);
    auto* shown = Room().currentShowcaseObj;
    Room().RevealAndHide();
    Run(1);
    ClearRecords();
    Room().HideShowcaseObj();
    Frames(1);
    EXPECT_FALSE(Engine::World::Instance().IsAlive(shown));
    EXPECT_EQ(Count(AnimEvents(), "baloonAnim Hide trigger"), 1);
    Run(2);
    // The reveal's own timer is not cancelled by the early hide. It still runs out 3 s after the
    // reveal and triggers Hide a second time, here at 1 s + one frame + 2 s.
    EXPECT_EQ(Count(AnimEvents(), "baloonAnim Hide trigger"), 2);
}

TEST_F(MainRoom, NothingOnShowLeavesTheBalloonAloneOnAReveal) {
    Boot();
    Room().RevealAndHide();
    // Longer than the 3 s of a reveal, so a late Hide trigger would show up in the events.
    Run(4);
    EXPECT_TRUE(AnimEvents().empty());
    Room().HideShowcaseObj(); // still closes the balloon
    EXPECT_EQ(AnimEvents(), std::vector<std::string>{"baloonAnim Hide trigger"});
}

TEST_F(MainRoom, AReactionShowsItsOwnCopyWhileThePetIsSurprised) {
    Boot();
    Room().ReactToObjMinigame(Showcase("Animals/duck"));
    EXPECT_EQ(Count(AnimEvents(), "baloonAnim Show trigger"), 1);
    EXPECT_EQ(Count(AnimEvents(), "pet Surprise trigger"), 1);
    // The copy is not registered as the showcased object, so it has to be found as the only child
    // of the parent.
    EXPECT_EQ(Room().currentShowcaseObj, nullptr);
    ASSERT_EQ(Room().parentGuessObj->childCount(), 1);
    auto* copy = Room().parentGuessObj->GetChild(0)->gameObject();
    EXPECT_EQ(ColourOf(copy), Engine::Color(1, 1, 1, 1));

    // Hiding the showcase does not touch the reaction's copy, which lives out its own time of
    // about 3 s: still there at 2.9 s, gone at 3.1 s.
    Room().HideShowcaseObj();
    Run(2.9);
    EXPECT_TRUE(Engine::World::Instance().IsAlive(copy));
    Run(0.2);
    EXPECT_FALSE(Engine::World::Instance().IsAlive(copy));
}
