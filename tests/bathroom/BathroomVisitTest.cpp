// The bathroom visit inside the whole game, on the simulated clock: its timing from the moment
// the room begins, the refusal, and what a cancel before or after the flush leaves behind.
#include "GameWorld.h"

#include "Scripts/Behaviours/Rooms/BathroomRoomBehaviour.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"

using Zandor::Managers::GameController;
using Zandor::Managers::PetManager;

namespace {

class BathroomVisit : public GameWorld {
protected:
    void Visit() {
        Boot();
        Enter("RoomBathroom");
    }
    // The simulated time, from the room's beginning, of the first record starting with `what`.
    double At(const std::vector<Record>& records, const std::string& what) const {
        const auto* r = First(records, what);
        EXPECT_NE(r, nullptr) << what;
        return r ? r->at - roomBegan : -1;
    }
    static void TapCancel() {
        auto* button = Engine::GameObject::Find("btnCancel");
        ASSERT_NE(button, nullptr) << "the cancel button shows in the bathroom";
        Tap(Engine::Camera::ScreenCentreOf(*button));
    }
};

TEST_F(BathroomVisit, APetThatNeedsTheToiletIsBackInTheMainRoomAfterTenSeconds) {
    Visit();
    EXPECT_TRUE(Engine::GameObject::Find("btnCancel"));
    EXPECT_EQ(Pets().CurrentState(), PetManager::PetState::Bathroom);
    double leftAt = -1;
    while (Now() - roomBegan < 11 && leftAt < 0) {
        Frames(1);
        if (Controller().CurrentScene() == GameController::RoomMain) leftAt = Now() - roomBegan;
    }
    constexpr double frame = 0.021;
    EXPECT_NEAR(At(anims, "door CloseDoor trigger"), 0.8, frame);
    EXPECT_NEAR(At(anims, "buddy UseBathroom trigger"), 1.4, frame);
    EXPECT_NEAR(At(heard, "play 0 toilet_flush"), 7.4, frame);
    EXPECT_NEAR(At(anims, "door OpenDoor trigger"), 8.4, frame);
    EXPECT_NEAR(leftAt, 10.4, frame);
    EXPECT_EQ(Count(anims, "door OpenDoor"), 1);
}

// The pet says where it goes as the visit begins and that it is back when the door opens, and
// the second line ends before the room changes: nothing it says is cut off.
TEST_F(BathroomVisit, ThePetSaysALineGoingInAndOneComingOutThatEndsBeforeTheRoomChanges) {
    Visit();
    auto* room = Engine::GameObject::Find("RoomBathroom");
    ASSERT_NE(room, nullptr);
    const auto* visit = room->GetComponent<Zandor::Behaviours::BathroomRoomBehaviour>();
    ASSERT_TRUE(visit && visit->clipGoing && visit->clipBack) << "the scene gives both lines";
    const float backLength = visit->clipBack->Length();
    ASSERT_TRUE(RunUntilScene("RoomMain", 12));
    constexpr double frame = 0.021;
    EXPECT_NEAR(At(heard, "play 1 VOBathroomGoing"), 0, frame);
    const double back = At(heard, "play 1 VOBathroomBack");
    EXPECT_NEAR(back, 8.4, frame);
    EXPECT_LT(back + backLength, 10.4) << "the line is cut by the room change";
    EXPECT_EQ(Count(heard, "play 1 "), 2);
}

TEST_F(BathroomVisit, TheGainIsRecordedWithTheFlushAndLandsInTheMainRoom) {
    Visit();
    const float need = Pets().statusBathroom;
    const float level = Rewards().Level();
    Run(7.38);
    EXPECT_EQ(Pets().targetStatusBathroom, 0);
    Run(0.04);
    EXPECT_EQ(Pets().targetStatusBathroom, 50) << "with the flush";
    EXPECT_NEAR(Pets().statusBathroom, need, 0.1) << "shown only in the main room";

    ASSERT_TRUE(RunUntilScene("RoomMain", 5));
    Run(1.3);
    EXPECT_NEAR(Pets().statusBathroom, need + 50, 0.1);
    EXPECT_EQ(Pets().targetStatusBathroom, 0);
    Run(1.6);
    EXPECT_EQ(Rewards().Level(), level + 10);
}

TEST_F(BathroomVisit, APetThatDoesNotNeedToGoSaysSoAndGoesBack) {
    Boot();
    Pets().statusBathroom = 100;
    Enter("RoomBathroom");
    EXPECT_TRUE(Engine::GameObject::Find("btnCancel")) << "the cancel button shows in both cases";
    ASSERT_TRUE(RunUntilScene("RoomMain", 10));
    const double line = At(heard, "play 1 VONotBathroom");
    EXPECT_NEAR(line, 1, 0.021);
    EXPECT_EQ(Count(anims, "door"), 0);
    // Only its blinking: it never sits down.
    EXPECT_EQ(Count(anims, "buddy"), Count(anims, "buddy Blink"));
    EXPECT_EQ(Count(heard, "play 0 toilet_flush"), 0);
    // The room changes half a second after the line has ended.
    const double changed = Now() - roomBegan;
    EXPECT_GT(changed, line + 0.5);
    EXPECT_EQ(Pets().targetStatusBathroom, 0);
}

TEST_F(BathroomVisit, CancellingBeforeTheFlushLeavesTheNeedUnchanged) {
    struct Case {
        double at;     // seconds after the room began that the cancel tap is released
        bool recorded; // the visit's gain stands
    };
    // The tap's release is its click; 7.4 s is the flush's frame.
    for (const Case& c :
         {Case{0.4, false}, Case{5, false}, Case{7.4, false}, Case{7.42, true}, Case{9, true}}) {
        SCOPED_TRACE("cancelled at " + std::to_string(c.at) + " s");
        Visit();
        const float need = Pets().statusBathroom;
        Run(c.at - 2 * FrameSeconds - (Now() - roomBegan));
        TapCancel();
        EXPECT_NEAR(Now() - roomBegan, c.at, 1e-6);
        ASSERT_TRUE(RunUntilScene("RoomMain", 5));
        Run(3);
        EXPECT_EQ(Pets().targetStatusBathroom, 0);
        EXPECT_NEAR(Pets().statusBathroom, need + (c.recorded ? 50 : 0), 0.1);
        EXPECT_EQ(Count(heard, "play 0 toilet_flush") > 0, c.recorded);
        EXPECT_EQ(Count(anims, "door OpenDoor"), c.recorded && c.at > 8.4 ? 1 : 0);
        TearDown();
        SetUp();
    }
}

} // namespace
