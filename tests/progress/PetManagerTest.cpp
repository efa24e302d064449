/*
 * Checks how the needs model loads, decays, gains and saves the four needs, and how a gain turns
 * into experience. Most tests put needs and a save time in the store, call Start, then move the
 * clock or step the engine and compare the model with what it wrote back. Care is reported through
 * the UpdateStatus methods of each need and stays pending until CheckForUpdatedStatus applies it,
 * while experience is read after the award's star has had time to land. Saved state and changed
 * rates must be in place before Start, because the model reads them as it starts.
 */
#include "HudRig.h"
#include "ProgressFixture.h"
#include "RigContent.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <optional>

namespace {

using Keys = PlayerPrefsConstants;
using Zandor::Managers::PetManager;
using XP = Zandor::Managers::RewardManager::XPType;

// The needs model with the rig's rates (-0.01 per second for every need) and gains (social
// 25, kitchen 40, bathroom 50, chat game 20, 10 per minigame level). There is no game
// controller, so every gain waits until the main room's own call applies it.
class PetManagerTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        content.emplace();
    }
    void TearDown() override {
        // The rig goes before the base teardown and the registered content after it, so the
        // databases outlive the managers that use them.
        rig.reset();
        ProgressTest::TearDown();
        content.reset();
    }
    // Registers the databases (so a test may change the rates first) and starts.
    PetManager& Start() {
        content->Register(pet);
        content->Register(RigContent::Reward{});
        // No level bar is built, so the rig's levelBar pointers are null in these tests. The step
        // after this runs the model's start, which is when the saved needs are loaded.
        rig = std::make_unique<HudRig>(HudRig::Parts{.pets = true, .levelBar = false});
        Steps(1);
        return *rig->pets;
    }
    static void SaveNeeds(float social, float hunger, float bathroom, float fun, const std::string& at) {
        PrefsStore::WriteText(Keys::StatusSocial, NeedText::Format(social));
        PrefsStore::WriteText(Keys::StatusHunger, NeedText::Format(hunger));
        PrefsStore::WriteText(Keys::StatusBathroom, NeedText::Format(bathroom));
        PrefsStore::WriteText(Keys::StatusFun, NeedText::Format(fun));
        PrefsStore::WriteText(Keys::TimeUpdatedStatus, DateText::Format(At(at)));
    }
    // Reads the store and not the model, so a test can tell a change that was saved from one held
    // only in memory.
    static float Saved(const char* key) { return NeedText::Parse(PrefsStore::ReadText(key)); }
    static std::string SavedTime() { return PrefsStore::ReadText(Keys::TimeUpdatedStatus); }
    float Level() const { return rig->rewards->Level(); }

    RigContent::Pet pet;
    std::optional<RigContent> content;
    std::unique_ptr<HudRig> rig;
};

// With no saved time there is nothing to measure from, so no time away is counted and no save is
// made at the start.
TEST_F(PetManagerTest, FirstRunStartsEmptyWithoutDecayForTimeAway) {
    auto& pets = Start();
    EXPECT_TRUE(pets.initialized);
    EXPECT_EQ(pets.statusHunger, 0);
    EXPECT_FALSE(PrefsStore::HasValue(Keys::TimeUpdatedStatus)); // nothing happened yet
}

TEST_F(PetManagerTest, SavedNeedsLoadAndAnUnreadableOneStartsAtZero) {
    SaveNeeds(80, 60, 50, 40, "2026-12-22T08:00:00+01:00");
    // Replaces the 60 just saved. One bad value must not stop the other needs from loading.
    PrefsStore::WriteText(Keys::StatusHunger, "lots");
    auto& pets = Start();
    EXPECT_NEAR(pets.statusSocial, 80, 1e-3);
    EXPECT_EQ(pets.statusHunger, 0);
    EXPECT_NEAR(pets.statusFun, 40, 1e-3);
}

TEST_F(PetManagerTest, TimeAwayDecaysEveryNeedAtStartAndIsSavedAtOnce) {
    SaveNeeds(80, 60, 50, 40, "2026-12-22T07:00:00+01:00");
    auto& pets = Start();
    // One hour at -0.01 per second.
    EXPECT_NEAR(pets.statusSocial, 44, 0.05);
    // 60 - 0.01 * 3600 = 24. The tolerance leaves room for the frame that Start runs.
    EXPECT_NEAR(pets.statusHunger, 24, 0.05);
    EXPECT_NEAR(pets.statusBathroom, 14, 0.05);
    EXPECT_NEAR(pets.statusFun, 4, 0.05);
    EXPECT_NEAR(Saved(Keys::StatusHunger), pets.statusHunger, 1e-4);
    auto savedAt = DateText::ParseToCurrentZone(SavedTime());
    ASSERT_TRUE(savedAt);
    EXPECT_NEAR(Engine::WallClock::Now().SecondsSince(*savedAt), 0, 0.05);
    EXPECT_FLOAT_EQ(rig->hunger->bar->targetValue, pets.statusHunger / 100);
}

TEST_F(PetManagerTest, RegainingFocusDecaysByTheTimeSinceTheLastSave) {
    SaveNeeds(80, 60, 50, 40, "2026-12-22T08:00:00+01:00");
    auto& pets = Start();
    // The application sleeps in the background: no frames, the clock goes on.
    SetClock("2026-12-22T09:00:00+01:00");
    // Must cover the hour at once, since no frame has run to do it: 60 - 36 = 24. It also clears
    // the decay counter, or the next regular tick would take time that this save already includes.
    pets.RefreshStatus();
    EXPECT_NEAR(pets.statusHunger, 24, 0.05);
    EXPECT_EQ(pets.conDecayTick, 0);
    auto savedAt = DateText::ParseToCurrentZone(SavedTime());
    ASSERT_TRUE(savedAt);
    EXPECT_NEAR(Engine::WallClock::Now().SecondsSince(*savedAt), 0, 1e-3);
}

TEST_F(PetManagerTest, AClockSetBackNeitherFillsTheNeedsNorLosesTheSave) {
    SaveNeeds(80, 60, 50, 40, "2026-12-22T10:00:00+01:00"); // two hours ahead of the device
    auto& pets = Start();
    // Taken literally, minus two hours at -0.01 per second would add 72 and fill the need. A
    // negative time away counts as none.
    EXPECT_NEAR(pets.statusHunger, 60, 1e-3);
    EXPECT_NEAR(Saved(Keys::StatusHunger), 60, 1e-3);
    // The regular save a second later measures from the device's time again.
    Run(1.1);
    EXPECT_NEAR(pets.statusHunger, 60 - 0.01 * 1.1, 0.005);
    auto savedAt = DateText::ParseToCurrentZone(SavedTime());
    ASSERT_TRUE(savedAt);
    // These two bounds show that the saved time is no longer the one in the future. If it stayed
    // there, decay would be held back until the clock caught up with it.
    EXPECT_LT(Engine::WallClock::Now().SecondsSince(*savedAt), 1.1);
    EXPECT_GE(Engine::WallClock::Now().SecondsSince(*savedAt), 0);
}

TEST_F(PetManagerTest, AFocusEventBeforeTheModelStartsIsIgnored) {
    SaveNeeds(80, 60, 50, 40, "2026-12-22T07:00:00+01:00");
    content->Register(pet);
    rig = std::make_unique<HudRig>(HudRig::Parts{.pets = true, .levelBar = false});
    // Called before any step, so the model has not loaded its needs and still holds zeros. Acting
    // on the event now would save those zeros over the 60 in the store.
    rig->pets->RefreshStatus();
    EXPECT_EQ(rig->pets->statusHunger, 0);
    EXPECT_NEAR(Saved(Keys::StatusHunger), 60, 1e-3);
}

TEST_F(PetManagerTest, NeedsDecayOnceASecondByTheAccumulatedTimeAndAreSavedEachTime) {
    SaveNeeds(50, 50, 50, 50, "2026-12-22T08:00:00+01:00");
    Start();
    struct Save {
        Engine::LocalDateTime at;
        float social;
    };
    std::vector<Save> saves;
    // 500 steps of 20 ms make ten seconds. The first entry is the save made at the start, and the
    // regular ones follow about a second apart.
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        auto at = DateText::ParseToCurrentZone(SavedTime());
        ASSERT_TRUE(at);
        // A changed save time is the sign of a new save, so steps without one add nothing to the
        // list.
        if (saves.empty() || saves.back().at.utcTicks != at->utcTicks)
            saves.push_back({*at, Saved(Keys::StatusSocial)});
    }
    ASSERT_GE(saves.size(), 9u);
    // From the second regular save on: the first one also covers the fixed step of the
    // frame the model started in, which the wall clock counts with the frame before.
    for (size_t i = 2; i < saves.size(); ++i) {
        const double seconds = saves[i].at.SecondsSince(saves[i - 1].at);
        // A tick comes on the first step that reaches a second, which with rounding may be the
        // 51st, hence up to 1.02 s. The drop must then be 0.0102 and not 0.01, and the tolerance
        // of 2e-5 is fine enough to tell the two apart.
        EXPECT_GE(seconds, 0.999);
        EXPECT_LE(seconds, 1.021);
        // Each save covers exactly the time since the one before.
        EXPECT_NEAR(saves[i - 1].social - saves[i].social, 0.01 * seconds, 2e-5) << i;
    }
}

TEST_F(PetManagerTest, ADecayStepCoversTheWholeAccumulatedTime) {
    SaveNeeds(50, 50, 50, 50, "2026-12-22T08:00:00+01:00");
    auto& pets = Start();        // the start covered the first 20 ms
    pets.decayTickDelay = 0.05f; // reached after three 20 ms steps, 0.06 s
    Run(3);
    // Three seconds hold fifty ticks of 0.06 s, which take 0.03 in all. Counting just the 0.05 s
    // delay for each tick would take 0.025, an error ten times the tolerance.
    EXPECT_NEAR(pets.statusFun, 50 - 0.01 * 3.02, 5e-4);
}

TEST_F(PetManagerTest, NeedsStayWithinZeroAndAHundredAndTheBarKeepsASliver) {
    auto& pets = Start();
    auto* bar = rig->social->bar;
    // Each change is applied to a need of 0. A change of 5 would give a bar of 0.05, which is
    // raised to the smallest shown fill of 0.075; -30 stops at 0 and 250 at 100.
    const std::pair<float, float> cases[] = {{-30, 0.075f}, {5, 0.075f}, {50, 0.5f}, {100, 1}, {250, 1}};
    for (auto [change, target] : cases) {
        pets.statusSocial = 0;
        pets.UpdateStatus(pets.statusSocial, bar, change);
        EXPECT_GE(pets.statusSocial, 0);
        EXPECT_LE(pets.statusSocial, 100);
        EXPECT_FLOAT_EQ(bar->targetValue, target) << change;
    }
    pets.statusHunger = 0.2f;
    // An hour would take 36 from the 0.2 that is left, so the need has to stop at 0.
    pets.DecayStatus(3600);
    EXPECT_EQ(pets.statusHunger, 0);
}

TEST_F(PetManagerTest, AGainWaitsUntilTheMainRoomAppliesItWithItsExperience) {
    SaveNeeds(50, 50, 50, 50, "2026-12-22T08:00:00+01:00");
    auto& pets = Start();
    pets.UpdateStatusHunger(XP::Kitchen);
    // The gain is only noted here. The need itself goes on decaying, which is why it is below 50
    // two seconds later.
    EXPECT_EQ(pets.targetStatusHunger, 40);
    Run(2);
    EXPECT_LT(pets.statusHunger, 50);
    EXPECT_TRUE(TriggerTimes("frameHunger", "PulseGreen").empty());

    pets.CheckForUpdatedStatus();
    EXPECT_NEAR(pets.statusHunger, 90, 0.05);
    EXPECT_EQ(pets.targetStatusHunger, 0);
    EXPECT_NEAR(Saved(Keys::StatusHunger), pets.statusHunger, 1e-5);
    EXPECT_EQ(TriggerTimes("frameHunger", "PulseGreen").size(), 1u);
    Run(1.6);
    EXPECT_EQ(Level(), 15); // the meal's experience, when its star lands
    // The need reached about 90 and not 100, so today's reward is still to be had.
    EXPECT_TRUE(rig->rewards->allowRewardStatusHunger);
}

TEST_F(PetManagerTest, AFullNeedEarnsTodaysRewardOnce) {
    SaveNeeds(50, 70, 50, 50, "2026-12-22T08:00:00+01:00");
    auto& pets = Start();
    // 70 + 40 is cut off at 100, and a full need brings the reward of 22 on top of the meal's 15.
    pets.UpdateStatusHunger(XP::Kitchen);
    pets.CheckForUpdatedStatus();
    EXPECT_EQ(pets.statusHunger, 100);
    EXPECT_FALSE(rig->rewards->allowRewardStatusHunger);
    EXPECT_EQ(TriggerTimes("starHunger", "Show").size(), 1u);
    Run(1.6);
    EXPECT_EQ(Level(), 15 + 22);
    // This meal fills the need again, but the day's reward is already taken, so it pays just its
    // own 15.
    pets.UpdateStatusHunger(XP::Kitchen);
    pets.CheckForUpdatedStatus();
    Run(1.6);
    EXPECT_EQ(Level(), 15 + 22 + 15);
}

// One care source reported to one need. A gain of 0 means that this source does not raise that
// need.
struct SourceCase {
    const char* need;
    XP source;
    float gain; // of that need
};

class PetGainSourceTest : public PetManagerTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PetGainSourceTest, OnlyTheMatchingCareRaisesANeed) {
    const auto& c = GetParam();
    auto& pets = Start();
    const std::string need = c.need;
    if (need == "social") pets.UpdateStatusSocial(c.source);
    if (need == "hunger") pets.UpdateStatusHunger(c.source);
    if (need == "bathroom") pets.UpdateStatusBathroom(c.source);
    if (need == "fun") pets.UpdateStatusFun(c.source, 1);
    EXPECT_EQ(pets.lastXPSource, c.source);
    // Adds up all four pending gains, so one booked to the wrong need would not go unnoticed. The
    // needs start at 0 because nothing was saved.
    const float pending =
        pets.targetStatusSocial + pets.targetStatusHunger + pets.targetStatusBathroom + pets.targetStatusFun;
    EXPECT_EQ(pending, c.gain);
    pets.CheckForUpdatedStatus();
    Run(1.6);
    // Compares two yes-or-no answers, so it holds in both directions: experience exactly when
    // there was a gain.
    EXPECT_EQ(Level() > 0, c.gain > 0); // no gain, no experience
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PetGainSourceTest,
    ::testing::Values(SourceCase{"social", XP::SocialChat, 25}, SourceCase{"social", XP::Kitchen, 0},
                      SourceCase{"hunger", XP::Kitchen, 40}, SourceCase{"hunger", XP::Bathroom, 0},
                      SourceCase{"bathroom", XP::Bathroom, 50}, SourceCase{"bathroom", XP::SocialChat, 0},
                      SourceCase{"fun", XP::MinigameLevel, 10}, SourceCase{"fun", XP::GameChat, 20},
                      SourceCase{"fun", XP::Kitchen, 0}));

TEST_F(PetManagerTest, TwoMinigameLevelsPayTwiceOnReturn) {
    auto& pets = Start();
    // The second argument is the number of levels. It multiplies both the gain, 2 * 10, and the
    // experience, 2 * 5.
    pets.UpdateStatusFun(XP::MinigameLevel, 2);
    pets.CheckForUpdatedStatus();
    EXPECT_NEAR(pets.statusFun, 20, 1e-3);
    Run(1.6);
    EXPECT_EQ(Level(), 2 * 5);
}

TEST_F(PetManagerTest, ALaterEmptyReportKeepsTheLevelsAlreadyWon) {
    auto& pets = Start();
    pets.UpdateStatusFun(XP::MinigameLevel, 3); // the last level won
    // A report of zero levels must not overwrite the pending gain or the level count, or the three
    // levels would pay nothing on return.
    pets.UpdateStatusFun(XP::MinigameLevel, 0); // then back pressed before the game left
    pets.CheckForUpdatedStatus();
    EXPECT_NEAR(pets.statusFun, 30, 1e-3);
    Run(1.6);
    EXPECT_EQ(Level(), 3 * 5);
}

TEST_F(PetManagerTest, EachPendingNeedPaysTheExperienceOfItsOwnCare) {
    auto& pets = Start();
    pets.UpdateStatusHunger(XP::Kitchen);    // a meal in the kitchen,
    // This makes Bathroom the last source while the meal is still pending. Paying both needs by
    // the last source would give 12 + 12 instead of 15 + 12.
    pets.UpdateStatusBathroom(XP::Bathroom); // then straight to the bathroom
    pets.CheckForUpdatedStatus();
    EXPECT_EQ(TriggerTimes("frameHunger", "PulseGreen").size(), 1u);
    EXPECT_EQ(TriggerTimes("frameBathroom", "PulseGreen").size(), 1u);
    Run(1.6);
    EXPECT_EQ(Level(), 15 + 12);
}

TEST_F(PetManagerTest, CareChecksAskWhetherANeedIsBelowTheHighMark) {
    auto& pets = Start();
    // The mark is 95 and the comparison is strict: 94.9 still needs care, exactly 95 does not.
    pets.statusHunger = 94.9f;
    pets.statusBathroom = 95;
    pets.statusFun = 100;
    EXPECT_TRUE(pets.CheckStatusHungerNeed());
    EXPECT_FALSE(pets.CheckStatusBathroomNeed());
    EXPECT_FALSE(pets.CheckStatusFunNeed());
}

TEST_F(PetManagerTest, ASecondModelLeavesTheFirstRegistered) {
    auto& pets = Start();
    auto* second = Engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
    EXPECT_EQ(PetManager::Instance(), &pets);
    // Removing the duplicate must not clear the registered instance, so the check is repeated once
    // the second model is gone and a step has run.
    Engine::GameObject::Destroy(second->gameObject());
    Steps(1);
    EXPECT_EQ(PetManager::Instance(), &pets);
}

} // namespace

namespace {

TEST_F(PetManagerTest, AHungryIdlePetRemindsOnceAMinuteAndTheCountPausesWhileBusy) {
    SaveNeeds(50, 20, 50, 50, "2026-12-22T08:00:00+01:00");
    pet.hungerRate = 0; // stays hungry, never starving
    auto& pets = Start();
    // The count runs only while the pet is idle: 40 s here, none during the 30 s of chat, then 20
    // s more. The reminder is therefore due at 90 s on the engine clock.
    Run(40);
    pets.SetCurrentState(PetManager::PetState::Chating);
    Run(30);
    EXPECT_TRUE(TriggerTimes("frameHunger", "Jump").empty());
    EXPECT_NEAR(pets.conAlertHunger, 40, 0.05);
    pets.SetCurrentState(PetManager::PetState::Idle);
    // Stops at 59.9 s of idle time, just before the reminder is due; the next 0.2 s crosses the
    // minute.
    Run(19.9);
    EXPECT_TRUE(TriggerTimes("frameHunger", "Jump").empty());
    Run(0.2);
    auto jumps = TriggerTimes("frameHunger", "Jump");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0], 90, 0.05);
    // The count starts over after a reminder, so the next one is a full idle minute away.
    EXPECT_LT(pets.conAlertHunger, 0.5);
}

TEST_F(PetManagerTest, AFedPetDoesNotRemind) {
    SaveNeeds(50, 25.5f, 50, 50, "2026-12-22T08:00:00+01:00");
    // At the usual rate 61 seconds would take 0.61 and bring the need down to 24.89. A rate of 0
    // holds it at 25.5 past the minute in which a hungry pet would have reminded.
    pet.hungerRate = 0;
    Start();
    Run(61);
    EXPECT_TRUE(TriggerTimes("frameHunger", "Jump").empty());
}

} // namespace
