/*
 * Checks how the level bar turns a total into a fill, a next-trophy picture and an unlock
 * sequence. Start saves a total and builds the HUD on it; Landed then raises the total and raises
 * the event that a landing star would. The tests step the engine and read back the fill, the bar's
 * own trophy index and the animator triggers. The reward manager's index moves with the total,
 * while the bar's index follows only as its sequence plays, and several tests depend on that gap.
 */
#include "HudRig.h"
#include "ProgressFixture.h"
#include "RigContent.h"

#include "Scripts/Behaviours/UI/LevelBar.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "platform/prefs/PrefsStore.h"

#include <optional>

namespace {

using Zandor::Managers::RewardManager;

// Trophies at 10, 30 and 60.
class LevelBarTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        content.emplace();
        content->Register(RigContent::Pet{});
        content->Register(RigContent::Reward{});
        // Collects messages above Info level, except those about Config/audio, so that a warning
        // fails the test even when its own checks pass.
        warnings = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            if (level != Engine::LogLevel::Info && text.find("Config/audio") == std::string::npos)
                problems.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before anything is torn down. In the
        // next line front() is evaluated only if the check fails, when the list has an entry.
        Engine::Log::RemoveSink(warnings);
        EXPECT_TRUE(problems.empty()) << problems.front();
        rig.reset();
        ProgressTest::TearDown();
        content.reset();
    }
    // The total has to be in the store before the rig exists, since the managers read it while
    // starting. The single step lets them start, and the bar has barely begun to fill when this
    // returns.
    void Start(float savedTotal) {
        PrefsStore::WriteFloat(PlayerPrefsConstants::PlayerLevel, savedTotal);
        rig = std::make_unique<HudRig>();
        Steps(1);
    }
    RewardManager& Rewards() { return *rig->rewards; }
    // The total grows, and its star lands: the HUD shows it.
    void Landed(float total) {
        // Setting the total alone does not move the bar; it picks up the new value on
        // OnLevelShown. The order matters, because the bar must find the new total when the event
        // arrives.
        Rewards().SetLevel(total);
        rig->gui->OnLevelShown.Invoke();
    }
    Zandor::UI::Elements::LevelBar& Bar() { return *rig->levelBar; }
    float Fill() const { return rig->levelFill->fillAmount; }
    // Tells a hidden picture object ("hidden") from a visible one without a sprite ("none"), so a
    // failed comparison shows which it was.
    std::string NextPicture() const {
        if (!rig->nextTrophy->gameObject()->activeSelf()) return "hidden";
        return rig->nextTrophy->sprite ? rig->nextTrophy->sprite->ResourcePath() : "none";
    }
    // Runs until the bar has started an unlock sequence (its fill dropped back to 0 from
    // the top), or the time is up; the time it happened.
    std::optional<double> RunUntilUnlock(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            // Compares the fill on both sides of one step. Requiring more than 0.9 before and
            // exactly 0 after rules out a bar that is merely still empty, and the returned time is
            // that of the step in which the drop was seen.
            const float before = Fill();
            Steps(1);
            if (before > 0.9f && Fill() == 0) return Engine::Time::TimeSinceStartup();
        }
        return std::nullopt;
    }

    std::optional<RigContent> content;
    std::unique_ptr<HudRig> rig;
    int warnings = 0;
    std::vector<std::string> problems;
};

TEST_F(LevelBarTest, StartsEmptyAndFillsToTheShareOfTheCurrentInterval) {
    Start(20);
    EXPECT_FLOAT_EQ(Bar().targetValue, 0.5f); // (20 - 10) / (30 - 10)
    EXPECT_EQ(NextPicture(), "Sprites/trophy30");
    EXPECT_LT(Fill(), 0.01f);
    Run(1.25);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_TRUE(TriggerTimes("animFxTrophy", "Spin").empty());
}

// With no trophy won the lower bound is 0, so the share is (5 - 0) / (10 - 0) = 0.5.
TEST_F(LevelBarTest, BeforeTheFirstTrophyTheIntervalStartsAtZero) {
    Start(5);
    EXPECT_FLOAT_EQ(Bar().targetValue, 0.5f);
    EXPECT_EQ(NextPicture(), "Sprites/trophy10");
}

TEST_F(LevelBarTest, ReachingTheNextTrophyPlaysTheUnlockSequenceAndRestartsTheBar) {
    // (28 - 10) / (30 - 10) = 0.9, just short of the trophy at 30, so the award of 3 below crosses
    // it.
    Start(28);
    Run(2.5);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    Landed(31);
    auto unlocked = RunUntilUnlock(1);
    ASSERT_TRUE(unlocked);
    const double t = *unlocked;
    EXPECT_FLOAT_EQ(Bar().targetValue, 0);

    auto spins = TriggerTimes("animFxTrophy", "Spin");
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_NEAR(spins[0], t, 0.03);
    // The sequence moves in steps of about a second: the old picture hides after the first, the
    // next one shows after the second, and the bar takes its new target after the third. The extra
    // 0.02 s keeps the checks clear of the exact boundary.
    Run(1.02);
    EXPECT_EQ(TriggerTimes("imgNextTrophy", "Hide").size(), 1u);
    EXPECT_EQ(Rewards().NextTrophyIndex(), 2) << "the reward manager's moved on with the total";
    EXPECT_EQ(Bar().TrophyIndex(), 1); // the star to the trophy row is on its way
    Run(1);
    EXPECT_EQ(Bar().TrophyIndex(), 2);
    EXPECT_EQ(NextPicture(), "Sprites/trophy60");
    EXPECT_EQ(TriggerTimes("animFxTrophy", "Spin").size(), 2u);
    EXPECT_EQ(TriggerTimes("imgNextTrophy", "Show").size(), 1u);
    // The target is still 0 here although the total is already 1 past the threshold: the bar stays
    // empty until the new picture has been shown.
    EXPECT_FLOAT_EQ(Bar().targetValue, 0);
    Run(1);
    EXPECT_FLOAT_EQ(Bar().targetValue, 1.0f / 30); // (31 - 30) / (60 - 30)
    Run(1);
    EXPECT_FLOAT_EQ(Fill(), 1.0f / 30);
    EXPECT_EQ(TriggerTimes("animFxTrophy", "Spin").size(), 2u);
}

TEST_F(LevelBarTest, OneAwardPastTwoThresholdsUnlocksBothTrophiesInTurn) {
    Start(5);
    Run(1.5);
    Landed(35);
    ASSERT_TRUE(RunUntilUnlock(2));
    // A whole sequence takes about three seconds, so 3.1 s ends just after the bar has its new
    // target. Measured from 10 to 30 the total of 35 would give 1.25, which is held at 1 and makes
    // the bar fill up and unlock again.
    Run(3.1);
    EXPECT_EQ(Bar().TrophyIndex(), 1);
    EXPECT_FLOAT_EQ(Bar().targetValue, 1); // 35 is past 30 as well
    ASSERT_TRUE(RunUntilUnlock(3));
    Run(3.1);
    EXPECT_EQ(Bar().TrophyIndex(), 2);
    EXPECT_FLOAT_EQ(Bar().targetValue, 5.0f / 30);
    EXPECT_EQ(NextPicture(), "Sprites/trophy60");
}

TEST_F(LevelBarTest, AStarLandingDuringTheSequenceDoesNotSkipATrophy) {
    Start(28);
    Run(2.5);
    Landed(31);
    ASSERT_TRUE(RunUntilUnlock(1));
    Run(0.3);
    // The bar must neither restart the sequence nor lose the new total. It ends with a single Hide
    // and a target of (32 - 30) / (60 - 30).
    Landed(32); // lands while the first trophy is being unlocked
    Run(6);
    EXPECT_EQ(Bar().TrophyIndex(), 2);
    EXPECT_FLOAT_EQ(Bar().targetValue, 2.0f / 30);
    EXPECT_EQ(TriggerTimes("imgNextTrophy", "Hide").size(), 1u);
}

TEST_F(LevelBarTest, WithEveryTrophyWonTheBarStaysFullAndNothingMoreUnlocks) {
    // 75 is past the last threshold, so the trophy index equals the number of trophies, 3, and
    // there is no next interval to divide by. The bar uses a full target and hides the picture.
    Start(75);
    EXPECT_EQ(NextPicture(), "hidden");
    EXPECT_FLOAT_EQ(Bar().targetValue, 1);
    Run(4);
    EXPECT_FLOAT_EQ(Fill(), 1);
    Landed(90);
    Run(4);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_TRUE(TriggerTimes("animFxTrophy", "Spin").empty());
    EXPECT_EQ(Rewards().NextTrophyIndex(), 3);
}

TEST_F(LevelBarTest, TheLastTrophyUnlocksOnceAndTheBarThenStaysFull) {
    // Starts at (50 - 30) / (60 - 30), two thirds full, with the last trophy still to win.
    Start(50);
    Run(1);
    Landed(75);
    ASSERT_TRUE(RunUntilUnlock(2));
    Run(3.1);
    EXPECT_EQ(Bar().TrophyIndex(), 3);
    EXPECT_EQ(NextPicture(), "hidden");
    // The bar refills to the top after the last unlock. The long run shows that reaching full
    // again does not start another sequence.
    Run(5);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(TriggerTimes("imgNextTrophy", "Hide").size(), 1u);
    EXPECT_EQ(Bar().TrophyIndex(), 3);
}

// An award's star flies from its need bar to wherever the level bar stands, and the bar
// takes its experience when it lands there.
TEST_F(LevelBarTest, StarsLandOnTheBar) {
    using Zandor::Managers::GUIManager;
    Start(20);
    Run(1.25);
    ASSERT_FLOAT_EQ(Fill(), 0.5f);
    auto* gui = rig->gui;
    gui->prefabScoreFx = Engine::Template::FromJson(Engine::JsonNode::ParseText(R"({"name": "star"})", "star.json"),
                                                    "Templates/Star");
    gui->parentScoreFx = Engine::GameObject::Create("parentScoreFx")->transform();
    // Two far-apart places, so that the star's start and end positions cannot be confused with
    // each other or with the origin.
    rig->social->object->transform()->SetPosition({-250, -560, 0});
    rig->levelBar->transform()->SetPosition({120, 590, 0});

    // The award is the child's at once; the star only shows it arriving.
    Rewards().SetLevel(24);
    // Spawned after SetLevel, as the star carries no total to the bar: its landing makes the bar
    // read the one already stored.
    gui->SpawnFxStatus(false, rig->social->bar, 4);
    ASSERT_EQ(gui->parentScoreFx->childCount(), 1);
    auto* star = gui->parentScoreFx->GetChild(0);
    EXPECT_EQ(star->position(), Engine::Vector3(-250, -560, 0));
    Run(GUIManager::FxMoveSeconds + 0.1);
    EXPECT_NEAR(star->position().x, 120, 0.01);
    EXPECT_NEAR(star->position().y, 590, 0.01);
    EXPECT_FLOAT_EQ(Bar().targetValue, 0.5f) << "not landed yet";
    // Together with the 0.1 s above this comes to FxLandSeconds + 0.1, just past the landing. The
    // star reaches the bar before it counts as landed, which is why the target was unchanged at
    // the previous check.
    Run(GUIManager::FxLandSeconds - GUIManager::FxMoveSeconds);
    EXPECT_FLOAT_EQ(Bar().targetValue, 0.7f); // (24 - 10) / (30 - 10)
    Run(1.25);
    EXPECT_FLOAT_EQ(Fill(), 0.7f);
}

} // namespace
