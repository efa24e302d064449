/*
 * Checks how the reward manager pays experience, closes and reopens daily rewards, completes the
 * daily quest and picks trophies. A test first writes saved state and sets the clock, then calls
 * Start, which builds the HUD rig and runs one frame; Restart repeats that over the same store to
 * imitate a new launch. Two totals are compared throughout: Level, which changes and is saved at
 * once, and Shown, which follows when a star lands. Recorded animator events show which stars,
 * bars and trophies reacted.
 */
#include "HudRig.h"
#include "ProgressFixture.h"
#include "RigContent.h"

#include "Scripts/Behaviours/UI/TrophyElement.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"

#include <optional>

namespace {

using Keys = PlayerPrefsConstants;
using Zandor::Managers::RewardManager;
using XP = RewardManager::XPType;

class RewardManagerTest : public ProgressTest {
protected:
    // The base part must run first, since it clears the world, the store and the data manager; the
    // content is registered into that empty state and has to be there before Start builds the
    // managers.
    void SetUp() override {
        ProgressTest::SetUp();
        content.emplace();
        content->Register(pet);
        content->Register(reward);
    }
    // The rig goes first, while the world and the content still exist, and the content is released
    // last.
    void TearDown() override {
        rig.reset();
        ProgressTest::TearDown();
        content.reset();
    }
    // Starts the managers as the main scene does; the saved state must be in place first.
    RewardManager& Start() {
        rig = std::make_unique<HudRig>();
        Steps(1);
        return *rig->rewards;
    }
    // The same store on another start of the application.
    RewardManager& Restart() {
        // The old rig is destroyed here, so a reference from an earlier Start must not be used
        // afterwards. The store, the clock and the recorded animator events carry over.
        rig.reset();
        Engine::World::Instance().Clear();
        return Start();
    }
    // The total as the HUD shows it: it grows as the stars land.
    float Shown() const { return rig->gui->LevelShown(); }
    static void SaveDate(const char* key, const std::string& iso) {
        PrefsStore::WriteText(key, DateText::Format(At(iso)));
    }

    RigContent::Pet pet;
    RigContent::Reward reward;
    std::optional<RigContent> content;
    std::unique_ptr<HudRig> rig;
};

TEST_F(RewardManagerTest, FirstRunOffersEveryRewardAndTheQuestWithNoStars) {
    auto& rewards = Start();
    EXPECT_EQ(rewards.Level(), 0);
    EXPECT_TRUE(rewards.allowRewardStatusSocial && rewards.allowRewardStatusHunger &&
                rewards.allowRewardStatusBathroom && rewards.allowRewardStatusFun &&
                rewards.allowRewardDailyQuest);
    // The search covers the whole event text, so a star reacting under any object name containing
    // "star" fails the test.
    for (const auto& e : AnimEvents())
        EXPECT_EQ(e.find("star"), std::string::npos) << e;
}

TEST_F(RewardManagerTest, RewardsEarnedTodayShowTheirStarsAtStart) {
    // The clock stands at 08:00 on the 22nd. One second past midnight still counts as today, while
    // 23:59 the evening before is only about eight hours ago and yet leaves the social reward
    // open.
    SaveDate(Keys::LastDailyStatusFun, "2026-12-22T07:30:00+01:00");
    SaveDate(Keys::LastDailyStatusHunger, "2026-12-22T00:00:01+01:00");
    SaveDate(Keys::LastDailyStatusSocial, "2026-12-21T23:59:00+01:00");
    auto& rewards = Start();
    EXPECT_TRUE(rewards.allowRewardStatusSocial);
    EXPECT_FALSE(rewards.allowRewardStatusHunger);
    EXPECT_FALSE(rewards.allowRewardStatusFun);
    // Hunger comes before fun although fun was saved first, so the stars follow the manager's own
    // order and not that of the writes.
    EXPECT_EQ(AnimEvents(), (std::vector<std::string>{"starHunger Show trigger", "starFun Show trigger"}));
}

struct CalendarCase {
    const char* now;
    std::optional<const char*> saved; // none: the key is missing
    bool available;
};

class RewardCalendarTest : public RewardManagerTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(RewardCalendarTest, ARewardReopensOnAnyOtherLocalCalendarDay) {
    const auto& c = GetParam();
    SetClock(c.now);
    if (c.saved) SaveDate(Keys::LastDailyStatusBathroom, *c.saved);
    // Starts as the opposite of the expected answer, so a LoadAwardStatus that left the variable
    // untouched would fail in either direction.
    bool available = !c.available;
    Start().LoadAwardStatus(Keys::LastDailyStatusBathroom, available);
    EXPECT_EQ(available, c.available);
}

// The rule is an equal local date, not elapsed time: a date two days ahead and the same day a year
// earlier both leave the reward open. In the zone cases 23:30 at +00:00 is 00:30 on the 23rd at
// +01:00, which closes the reward on the 23rd but not on the 22nd.
INSTANTIATE_TEST_SUITE_P(
    Days, RewardCalendarTest,
    ::testing::Values(CalendarCase{"2026-12-22T08:00:00+01:00", std::nullopt, true},
                      CalendarCase{"2026-12-22T08:00:00+01:00", "2026-12-22T07:59:00+01:00", false},
                      CalendarCase{"2026-12-23T00:01:00+01:00", "2026-12-22T23:59:00+01:00", true},
                      CalendarCase{"2026-12-22T08:00:00+01:00", "2026-12-24T08:00:00+01:00", true},
                      CalendarCase{"2026-12-22T08:00:00+01:00", "2025-12-22T08:00:00+01:00", true},
                      // Written in another zone: the day is the one the device shows now.
                      CalendarCase{"2026-12-23T08:00:00+01:00", "2026-12-22T23:30:00+00:00", false},
                      CalendarCase{"2026-12-22T08:00:00+01:00", "2026-12-22T23:30:00+00:00", true}));

TEST_F(RewardManagerTest, AnUnreadableDateOffersTheRewardWithAWarning) {
    PrefsStore::WriteText(Keys::LastDailyStatusSocial, "yesterday-ish");
    std::vector<std::string> warnings;
    int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Warning) warnings.push_back(text);
    });
    auto& rewards = Start();
    // The sink writes into a local vector, so it is removed before the ASSERT below, which can
    // leave the function early.
    Engine::Log::RemoveSink(sink);
    EXPECT_TRUE(rewards.allowRewardStatusSocial);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LastDailyStatusSocial"), std::string::npos) << warnings[0];
    // The bad text stays in the store; loading reports it without overwriting it.
    EXPECT_EQ(PrefsStore::ReadText(Keys::LastDailyStatusSocial), "yesterday-ish");
}

TEST_F(RewardManagerTest, ANeedPaysItsDailyRewardOnceADayWithItsStarWhenItLands) {
    auto& rewards = Start();
    EXPECT_TRUE(rewards.CheckForRewardHunger());
    EXPECT_FALSE(rewards.CheckForRewardHunger());
    EXPECT_EQ(AnimEvents(),
              (std::vector<std::string>{"starHunger Show trigger", "frameHunger PulseGreen trigger"}));
    // Comparing with the current time works because the wall clock stands still while frames run.
    EXPECT_EQ(PrefsStore::ReadText(Keys::LastDailyStatusHunger), DateText::Format(Engine::WallClock::Now()));
    EXPECT_EQ(rewards.Level(), reward.rewardKitchen);
    EXPECT_EQ(PrefsStore::ReadFloat(Keys::PlayerLevel), reward.rewardKitchen) << "saved when given";
    // These two runs bracket the landing: after 73 steps (1.46 s) the star is still in flight, and
    // after 78 (1.56 s) it has arrived.
    Run(1.46);
    EXPECT_EQ(Shown(), 0);
    Run(0.1);
    EXPECT_EQ(Shown(), reward.rewardKitchen);

    // The next start the same day keeps it closed; the day after opens it again.
    EXPECT_FALSE(Restart().CheckForRewardHunger());
    // Midnight sharp already belongs to the new day. The clock is moved before Restart, because
    // the saved dates are judged as the manager starts.
    SetClock("2026-12-23T00:00:00+01:00");
    EXPECT_TRUE(Restart().CheckForRewardHunger());
}

// One award: its source, the session count passed to AddLevel, the bar expected to pulse and the
// experience expected in total. The count multiplies the amount for MinigameLevel, where 3
// sessions give 3 x 5 = 15, but not for Kitchen, where 3 sessions still give 15.
struct AwardCase {
    XP source;
    int sessions;
    const char* bar;
    float amount;
};

class RewardAwardTest : public RewardManagerTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(RewardAwardTest, ExperienceFliesFromItsBarAndLandsAfterTheStar) {
    const auto& c = GetParam();
    auto& rewards = Start();
    // Drops whatever start-up recorded, so the exact comparison below sees the award's events
    // alone.
    ClearAnimEvents();
    rewards.AddLevel(c.source, c.sessions);
    EXPECT_EQ(AnimEvents(), std::vector<std::string>{std::string(c.bar) + " PulseGreen trigger"});
    EXPECT_FLOAT_EQ(rewards.Level(), c.amount);
    EXPECT_FLOAT_EQ(PrefsStore::ReadFloat(Keys::PlayerLevel), c.amount);
    Run(1.46);
    EXPECT_EQ(Shown(), 0);
    Run(0.1);
    EXPECT_FLOAT_EQ(Shown(), c.amount);
}

// Amounts of the rig's table: social 10, kitchen 15, bathroom 12, chat game 8, 5 per level.
INSTANTIATE_TEST_SUITE_P(Sources, RewardAwardTest,
                         ::testing::Values(AwardCase{XP::SocialChat, 1, "frameSocial", 10},
                                           AwardCase{XP::Kitchen, 3, "frameHunger", 15},
                                           AwardCase{XP::Bathroom, 1, "frameBathroom", 12},
                                           AwardCase{XP::GameChat, 2, "frameFun", 8},
                                           AwardCase{XP::MinigameLevel, 3, "frameFun", 15},
                                           AwardCase{XP::MinigameLevel, 1, "frameFun", 5}));

TEST_F(RewardManagerTest, AwardsInFlightLandOneAfterTheOther) {
    auto& rewards = Start();
    rewards.AddLevel(XP::SocialChat);
    // The second award leaves 0.5 s after the first and so lands about 2.0 s in, against 1.5 s for
    // the first. The checks at 1.56 s and 2.06 s therefore show 10 and then 10 + 15 = 25, while
    // Level holds 25 from the moment of the second award.
    Run(0.5);
    rewards.AddLevel(XP::Kitchen);
    EXPECT_EQ(rewards.Level(), 25);
    Run(1.06);
    EXPECT_EQ(Shown(), 10);
    Run(0.5);
    EXPECT_EQ(Shown(), 25);
}

TEST_F(RewardManagerTest, SettingTheTotalSavesItAndTellsTheListeners) {
    auto& rewards = Start();
    int told = 0;
    rewards.OnLevelUpdated += [&] { ++told; };
    rewards.SetLevel(42.5f);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(PrefsStore::ReadFloat(Keys::PlayerLevel), 42.5f);
    // A fresh manager must read the total back from the store, fraction included.
    EXPECT_EQ(Restart().Level(), 42.5f);
}

TEST_F(RewardManagerTest, FourDailyRewardsInOneRunCompleteTheQuestWhenTheMainRoomChecks) {
    auto& rewards = Start();
    EXPECT_TRUE(rewards.CheckForRewardSocial());
    EXPECT_TRUE(rewards.CheckForRewardHunger());
    EXPECT_TRUE(rewards.CheckForRewardBathroom());
    // Three rewards are not enough, so this check must leave the quest open and its date unsaved.
    rewards.CheckForDailyQuest();
    EXPECT_FALSE(PrefsStore::HasValue(Keys::LastDailyQuestDate));
    EXPECT_TRUE(rewards.CheckForRewardFun());
    rewards.CheckForDailyQuest(); // outside the main room the fourth step waits for this
    EXPECT_FALSE(rewards.allowRewardDailyQuest);
    EXPECT_EQ(PrefsStore::ReadText(Keys::LastDailyQuestDate), DateText::Format(Engine::WallClock::Now()));

    // The four need rewards add up to 90. Level includes the bonus straight away, while Shown
    // stays at 90 until the bonus star lands.
    const float rewardsOnly = 21 + 22 + 23 + 24;
    EXPECT_EQ(rewards.Level(), rewardsOnly + reward.dailyBonus) << "the bonus is saved with the quest's date";
    // After 2 s the four reward stars are down. The next checks, at 6.0 s and 6.2 s, lie on either
    // side of the bonus landing at 6.1 s.
    Run(2);
    EXPECT_EQ(Shown(), rewardsOnly);
    // The bonus is carried by the popup's own star: 1.6 + 3 + 1.5 s after the quest.
    Run(4.0);
    EXPECT_EQ(Shown(), rewardsOnly);
    Run(0.2);
    EXPECT_EQ(Shown(), rewardsOnly + reward.dailyBonus);

    // Done for today, also after a restart.
    EXPECT_FALSE(Restart().allowRewardDailyQuest);
}

TEST_F(RewardManagerTest, TheQuestCountsOnlyRewardsOfThisRun) {
    auto& first = Start();
    first.CheckForRewardSocial();
    first.CheckForRewardHunger();
    first.CheckForRewardBathroom();
    // The three saved dates survive the restart but the run's counter does not. Fun then pays and
    // counts as one, social is refused because it was already paid today, and the quest stays open
    // although all four needs have been rewarded that day.
    auto& second = Restart();
    EXPECT_TRUE(second.allowRewardDailyQuest);
    EXPECT_TRUE(second.CheckForRewardFun());
    EXPECT_FALSE(second.CheckForRewardSocial());
    second.CheckForDailyQuest();
    EXPECT_TRUE(second.allowRewardDailyQuest);
    EXPECT_EQ(second.dailyRewardCon, 1);
    EXPECT_FALSE(PrefsStore::HasValue(Keys::LastDailyQuestDate));
}

TEST_F(RewardManagerTest, RewardsGivenAfterTheQuestDoNotCountTowardsIt) {
    // A quest date from earlier today closes the quest before the first reward. The need still
    // pays, but the counter stays at 0.
    SaveDate(Keys::LastDailyQuestDate, "2026-12-22T06:00:00+01:00");
    auto& rewards = Start();
    EXPECT_TRUE(rewards.CheckForRewardSocial());
    EXPECT_EQ(rewards.dailyRewardCon, 0);
}

// The rig's trophies unlock at 10, 30 and 60. Here index is the position of the next trophy,
// current the threshold last reached (0 before the first), and next the threshold ahead. Once all
// are reached, next repeats the last threshold and nextData is empty.
struct TrophyCase {
    float total;
    int index, current, next;
    std::optional<int> nextData; // levelsToUnlock of NextTrophyData
};

class RewardTrophyTest : public RewardManagerTest, public ::testing::WithParamInterface<TrophyCase> {};

TEST_P(RewardTrophyTest, TheSavedTotalPicksTheNextTrophy) {
    const auto& c = GetParam();
    PrefsStore::WriteFloat(Keys::PlayerLevel, c.total);
    auto& rewards = Start();
    EXPECT_EQ(rewards.NextTrophyIndex(), c.index);
    EXPECT_EQ(rewards.CurrentTrophyLevel(), c.current);
    EXPECT_EQ(rewards.NextTrophyLevel(), c.next);
    auto data = rewards.NextTrophyData();
    // Checks that both sides agree on whether there is a next trophy, so the optional below is
    // read only when it holds a value.
    ASSERT_EQ(data != nullptr, c.nextData.has_value());
    if (data) {
        EXPECT_EQ(data->levelsToUnlock, *c.nextData);
    }
    // Past the last trophy the index stays where it is.
    for (int i = 0; i < 5; ++i)
        rewards.SetNextTrophyToUnlock();
    EXPECT_EQ(rewards.NextTrophyIndex(), 3);
    EXPECT_EQ(rewards.CurrentTrophyLevel(), 60);
    EXPECT_EQ(rewards.NextTrophyLevel(), 60);
    EXPECT_EQ(rewards.NextTrophyData(), nullptr);
}

// Reaching a threshold exactly counts: 30 moves on to the trophy at 60, whereas 9.9 still waits
// for the one at 10.
INSTANTIATE_TEST_SUITE_P(Totals, RewardTrophyTest,
                         ::testing::Values(TrophyCase{0, 0, 0, 10, 10}, TrophyCase{9.9f, 0, 0, 10, 10},
                                           TrophyCase{20, 1, 10, 30, 30}, TrophyCase{30, 2, 30, 60, 60},
                                           TrophyCase{75, 3, 60, 60, std::nullopt}));

TEST_F(RewardManagerTest, TheTrophyRowIsBuiltOnceWithTheReachedOnesUnlocked) {
    PrefsStore::WriteFloat(Keys::PlayerLevel, 30);
    auto& rewards = Start();
    auto& row = rig->gui->trophies;
    ASSERT_EQ(row.size(), 3u);
    // A null entry stops the test here, before the elements are dereferenced below.
    for (auto* element : row)
        ASSERT_NE(element, nullptr);
    EXPECT_EQ(row[2]->data->levelsToUnlock, 60);
    EXPECT_EQ(row[0]->imgIcon->sprite, row[0]->data->spriteMain);
    EXPECT_EQ(row[0]->imgShadow->sprite, row[0]->data->spriteShadow);
    EXPECT_EQ(AnimEvents(), (std::vector<std::string>{"trophy Unlock trigger", "trophy Unlock trigger"}));
    ClearAnimEvents();
    // Each total as its star lands.
    rewards.SetLevel(59);
    // The event is raised by hand, so no frames need to run. The row triggers Unlock for each
    // reached trophy again, including those already unlocked: two at 59, and three at 60.
    rig->gui->OnLevelShown.Invoke();
    EXPECT_EQ(AnimEvents(), (std::vector<std::string>{"trophy Unlock trigger", "trophy Unlock trigger"}));
    ClearAnimEvents();
    rewards.SetLevel(60);
    rig->gui->OnLevelShown.Invoke();
    EXPECT_EQ(AnimEvents(), std::vector<std::string>(3, "trophy Unlock trigger"));
}

} // namespace
