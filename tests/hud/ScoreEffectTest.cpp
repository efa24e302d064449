/*
 * Follows the stars that fly across the HUD when something is earned, from their start to the
 * moment the shown level changes. The real total in the reward manager rises at once, while the
 * HUD adds a star's amount only when it lands, so the tests compare Rewards().Level() with
 * LevelShown() along the way. Flying effects are counted as children of one scene object. Further
 * tests cover the daily quest's sequence of stars, pop-up and bonus, and the row of trophies with
 * the effects sent to it.
 */
#include "HudFixture.h"

#include "Scripts/Behaviours/UI/LevelBar.h"
#include "Scripts/Behaviours/UI/TrophyElement.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <ostream>

using Zandor::UI::Elements::LevelBar;

namespace {

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// An effect counts from its spawning until it is removed from the parent, so the wait on the level
// bar after the flight is included.
int FlyingEffects() {
    return Engine::GameObject::Find("parentScoreFx")->transform()->childCount();
}

// An award as the reward manager makes it: the star sets off and the total holds the amount
// at once; the HUD shows it when the star lands.
void Award(Zandor::Managers::GUIManager& gui, StatusBar* bar, bool completed, float amount) {
    gui.SpawnFxStatus(completed, bar, amount);
    auto& rewards = *Zandor::Managers::RewardManager::Instance();
    // An amount of 0 still sends a star but leaves the total alone.
    if (amount > 0) rewards.SetLevel(rewards.Level() + amount);
}

// Half a unit of tolerance in x and y; z is ignored, as only the place on the screen matters.
bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
}

struct FxCase {
    const char* name;
    bool completed;
    float amount;
    const char* sound;
};
void PrintTo(const FxCase& c, std::ostream* os) {
    *os << c.name;
}
class StatusEffects : public HudTest, public ::testing::WithParamInterface<FxCase> {};

} // namespace

TEST_P(StatusEffects, SoundStarPulseAndExperienceOnLanding) {
    Boot();
    const auto& c = GetParam();
    auto& gui = Gui();
    // Amounts are checked against the level before the award, so the test does not depend on the
    // level a new game starts with.
    const float before = Rewards().Level();
    const auto from = gui.barHunger->transform()->position();

    Award(gui, gui.barHunger, c.completed, c.amount);
    // Compares the whole list, so one award may make this one sound and no other.
    EXPECT_EQ(Heard(), std::vector<std::string>{std::string("play 0 ") + c.sound});
    EXPECT_EQ(Count(AnimEvents(), "frameHunger PulseGreen trigger"), 1);
    // The star on the status bar itself appears only for a completed need, while the frame's pulse
    // comes in both cases.
    EXPECT_EQ(Count(AnimEvents(), "starHunger Show trigger"), c.completed ? 1 : 0);
    ASSERT_EQ(FlyingEffects(), 1);
    EXPECT_TRUE(Near(Find("parentScoreFx")->transform()->GetChild(0)->position(), from));

    Run(1.2); // the star has arrived and waits on the level bar
    ASSERT_EQ(FlyingEffects(), 1);
    EXPECT_TRUE(
        Near(Find("parentScoreFx")->transform()->GetChild(0)->position(), LevelBar::Instance()->Position()));
    // 1.2 + 0.28 = 1.48 s: the total already holds the amount, the HUD does not. One frame later,
    // at 1.5 s, it does.
    Run(0.28);
    EXPECT_EQ(gui.LevelShown(), before);
    EXPECT_EQ(Rewards().Level(), before + c.amount);
    Run(0.02);
    EXPECT_EQ(gui.LevelShown(), before + c.amount);
    // The landed star is removed with the next frame, not in the one that adds its amount.
    Frames(1);
    EXPECT_EQ(FlyingEffects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StatusEffects,
                         ::testing::Values(FxCase{"DailyReward", true, 25, "daily_reward"},
                                           FxCase{"Experience", false, 15, "level_up"},
                                           FxCase{"NothingToAdd", false, 0, "level_up"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, EffectsInFlightEachAddTheirOwnAmount) {
    Boot();
    const float before = Rewards().Level();
    Award(Gui(), Gui().barSocial, false, 10);
    Run(0.5);
    Award(Gui(), Gui().barFun, false, 5);
    EXPECT_EQ(FlyingEffects(), 2);
    EXPECT_EQ(Gui().LevelShown(), before);
    // The first star lands at 1.5 s and the second, sent at 0.5 s, at 2.0 s. At 1.5 s the total is
    // already 15 higher, yet the HUD may show only 10 more: a star adds its own amount and does
    // not copy the total.
    Run(1.0);
    EXPECT_EQ(Gui().LevelShown(), before + 10);
    Run(0.5);
    EXPECT_EQ(Gui().LevelShown(), before + 15);
    EXPECT_EQ(Rewards().Level(), before + 15);
}

// Counted from the call: four stars at once, the pop-up at 1.6 s, its end at 4.6 s, and the bonus
// on the level bar at 6.1 s.
TEST_F(HudTest, DailyQuestPopsUpAfterTheStarsAndPaysOnLanding) {
    Boot();
    auto& gui = Gui();
    const float before = Rewards().Level();

    gui.ShowDailyQuest(50);
    Rewards().SetLevel(before + 50); // as the reward manager does when the quest is done
    EXPECT_EQ(Heard(), std::vector<std::string>{"play 0 daily_quest"});
    for (const char* frame : {"frameSocial", "frameHunger", "frameBathroom", "frameFun"})
        EXPECT_EQ(Count(AnimEvents(), std::string(frame) + " PulseGreen trigger"), 1) << frame;
    EXPECT_EQ(FlyingEffects(), 4);

    Run(1.58);
    EXPECT_FALSE(gui.dailyQuest->activeSelf());
    Run(0.02);
    EXPECT_TRUE(gui.dailyQuest->activeSelf());
    Run(2.98);
    EXPECT_TRUE(gui.dailyQuest->activeSelf());
    Run(0.02);
    EXPECT_FALSE(gui.dailyQuest->activeSelf());
    // The four stars of the status bars are gone by now, so the single effect left must be the
    // bonus.
    EXPECT_EQ(FlyingEffects(), 1); // the bonus on its way to the level bar
    Run(1.48);
    EXPECT_EQ(gui.LevelShown(), before);
    Run(0.02);
    EXPECT_EQ(gui.LevelShown(), before + 50);
}

TEST_F(HudTest, TheTrophyRowHoldsOneElementPerTrophyInARow) {
    Boot();
    auto& gui = Gui();
    const auto& records = Rewards().rewardDB->Trophys;
    // Equal sizes are asserted first, because the loop uses one index for both lists.
    ASSERT_EQ(gui.trophies.size(), records.size());
    ASSERT_GE(records.size(), 2u);
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_NE(gui.trophies[i], nullptr);
        EXPECT_EQ(gui.trophies[i]->data, records[i]);
        EXPECT_EQ(gui.trophies[i]->transform()->parent(), gui.parentTrophies);
        if (i > 0) {
            EXPECT_FLOAT_EQ(gui.trophies[i]->transform()->position().x -
                                gui.trophies[i - 1]->transform()->position().x,
                            gui.trophySpacing);
        }
    }
    // The row is centred on its parent, so the midpoint between the first and the last trophy must
    // be the parent's x, whatever their number.
    const float middle =
        (gui.trophies.front()->transform()->position().x + gui.trophies.back()->transform()->position().x) /
        2;
    EXPECT_FLOAT_EQ(middle, gui.parentTrophies->position().x);
}

TEST_F(HudTest, TrophyEffectsFlyToTheirTrophyAndNeverPastTheRow) {
    Boot();
    auto& gui = Gui();
    const float before = Rewards().Level();
    gui.SpawnFxTrophy({360, 1225, 0}, 1);
    Run(1.2);
    ASSERT_EQ(FlyingEffects(), 1);
    EXPECT_TRUE(Near(Find("parentScoreFx")->transform()->GetChild(0)->position(),
                     gui.trophies[1]->transform()->position()));
    Run(0.5);
    EXPECT_EQ(FlyingEffects(), 0);
    // A trophy effect carries no experience: it ends at its trophy and the level stays as it was.
    EXPECT_EQ(Rewards().Level(), before);

    // The two nearest indices outside the row, one on either side. Nothing may be spawned for
    // them; the refusal shows in the log.
    for (int index : {-1, static_cast<int>(gui.trophies.size())}) {
        gui.SpawnFxTrophy({360, 1225, 0}, index);
        EXPECT_EQ(FlyingEffects(), 0) << index;
    }
    EXPECT_TRUE(Logged("no trophy"));
}
