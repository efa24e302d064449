// The progress scenarios of the content pack, run through the real executable: what the
// child sees and hears of the needs, the rewards and the level bar, in order and on time.
#include "platform/prefs/NeedText.h"

#include "ScenarioTrace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProgressScenarioTest : public ::testing::Test {
protected:
    void Play(const std::string& name) {
        run = std::make_unique<ScenarioTrace>("progress/" + name);
        ASSERT_EQ(run->exitCode, 0) << name;
    }
    // The first line at or after `from` that starts with `prefix`; fails the test when none does.
    size_t Find(const std::string& prefix, size_t from = 0) const { return run->Find(prefix, from); }
    bool Has(const std::string& prefix, size_t from, size_t to) const {
        return run->Count(prefix, from, to) > 0;
    }
    // The need under a key as the save at that line wrote it ("prefs StatusSocial 24.99").
    float SavedAt(size_t i) const { return NeedText::Parse(Event(i).substr(Event(i).rfind(' ') + 1)); }
    double T(size_t i) const { return run->TimeOf(i); }
    const std::string& Event(size_t i) const { return run->EventOf(i); }
    size_t Size() const { return run->lines.size(); }

    std::unique_ptr<ScenarioTrace> run;
};

TEST_F(ProgressScenarioTest, DailyRewardOncePerCalendarDayWithTheFirstTrophyOnTheWay) {
    Play("daily-reward.scn");
    // Every chat's experience is saved as its star leaves the social bar.
    size_t from = 0;
    for (const char* total : {"10", "20", "30", "40"}) {
        const size_t star = Find("play 0 level_up", from);
        const size_t landed = Find(std::string("prefs PlayerLevel ") + total, star);
        EXPECT_EQ(T(landed), T(star)) << total;
        EXPECT_FALSE(Has("play 0 daily_reward", from, landed));
        from = landed;
    }
    // The fifth fills the need: its reward comes with the star, and both amounts are saved
    // at once.
    const size_t reward = Find("play 0 daily_reward", from);
    EXPECT_EQ(Find("anim starSocial Show trigger", from) + 1, reward);
    EXPECT_TRUE(Event(Find("prefs LastDailyStatusSocial", reward)).find("2026-12-22T23:4") !=
                std::string::npos);
    const size_t fifty = Find("prefs PlayerLevel 50", from);
    const size_t total = Find("prefs PlayerLevel 75", reward);
    EXPECT_EQ(T(fifty), T(reward));
    EXPECT_EQ(T(total), T(fifty));
    // The first trophy (50) unlocks: spin, the trophy leaves for the row, the next one shows.
    const size_t spin = Find("anim animFxTrophy Spin trigger", total);
    const size_t hide = Find("anim imgNextTrophy Hide trigger", spin);
    const size_t show = Find("anim imgNextTrophy Show trigger", hide);
    EXPECT_NEAR(T(hide) - T(spin), 1, 0.04);
    EXPECT_NEAR(T(show) - T(hide), 1, 0.04);
    EXPECT_TRUE(Has("anim animFxTrophy Spin trigger", hide, show + 1));

    // Opened again the same evening: the star shows as the main scene loads, no reward.
    const size_t evening = Find("scene MainScene", show);
    EXPECT_EQ(T(Find("anim starSocial Show trigger", evening)), T(evening));
    const size_t midnight = Find("scene MainScene", evening + 1);
    EXPECT_TRUE(Has("prefs StatusSocial 100", evening, midnight));
    EXPECT_FALSE(Has("play 0 daily_reward", evening, midnight));
    EXPECT_TRUE(Has("prefs PlayerLevel 85", evening, midnight));

    // Opened again after midnight: no star at start, and the full need pays again.
    const size_t again = Find("play 0 daily_reward", midnight);
    EXPECT_FALSE(Has("anim starSocial Show trigger", midnight, again - 1));
    EXPECT_TRUE(Event(Find("prefs LastDailyStatusSocial", again)).find("2026-12-23T00:0") !=
                std::string::npos);
    EXPECT_TRUE(Has("prefs PlayerLevel 120", again, Size()));
}

TEST_F(ProgressScenarioTest, FourDailyRewardsInOneRunCompleteTheDailyQuest) {
    Play("daily-quest.scn");
    constexpr double Frame = 1.0 / 30 + 1e-3;
    const auto today = std::string("\"2026-12-23T00:3");
    const auto level = [&](size_t i) { return std::stof(Event(i).substr(Event(i).rfind(' ') + 1)); };

    // The evening before brings every need close to full, but pays nothing.
    const size_t reopened = Find("scene MainScene", Find("scene MainScene") + 1);
    EXPECT_FALSE(Has("play 0 daily_reward", 0, reopened));
    EXPECT_FALSE(Has("prefs LastDaily", 0, reopened));

    // After midnight one care of each kind fills its need: four rewards, each saved for the day.
    EXPECT_EQ(run->Count("play 0 daily_reward", reopened), 4);
    size_t fourth = reopened;
    for (const char* need : {"Social", "Hunger", "Bathroom", "Fun"}) {
        SCOPED_TRACE(need);
        const size_t reward = Find("play 0 daily_reward", fourth);
        fourth = Find(std::string("prefs LastDailyStatus") + need, reward);
        EXPECT_EQ(T(fourth), T(reward));
        EXPECT_TRUE(Event(fourth).find(today) != std::string::npos) << Event(fourth);
    }

    // The fourth completes the quest there and then, in the main room: the date is saved, the
    // four bars pulse green and the quest sound plays.
    const size_t quest = Find("prefs LastDailyQuestDate", fourth);
    EXPECT_EQ(T(quest), T(fourth));
    EXPECT_TRUE(Event(quest).find(today) != std::string::npos) << Event(quest);
    const size_t sound = Find("play 0 daily_quest", quest);
    EXPECT_EQ(T(sound), T(quest));
    for (const char* frame : {"frameSocial", "frameHunger", "frameBathroom", "frameFun"})
        EXPECT_TRUE(Has(std::string("anim ") + frame + " PulseGreen trigger", quest, sound)) << frame;
    EXPECT_EQ(run->Count("prefs LastDailyQuestDate"), 1);

    // The bonus is saved with the quest; the popup shows 1.6 s later, for 3 s, and then
    // flies it to the level bar.
    const size_t before = run->FindLast("prefs PlayerLevel", sound);
    const size_t bonus = Find("prefs PlayerLevel", sound);
    EXPECT_EQ(T(bonus), T(quest));
    const size_t shown = Find("show dailyQuest", sound);
    const size_t hidden = Find("hide dailyQuest", shown);
    EXPECT_NEAR(T(shown) - T(sound), 1.6, Frame);
    EXPECT_NEAR(T(hidden) - T(shown), 3, Frame);
    EXPECT_FALSE(Has("prefs PlayerLevel", shown, Size())) << "nothing is left to save when it lands";
    const float rewardDailyBonus =
        nlohmann::json::parse(std::ifstream(fs::path(ZANDOR_CONTENT_DIR) / "Config/RewardData.json"))
            .at("RewardDailyBonus")
            .get<float>();
    EXPECT_FLOAT_EQ(level(bonus) - level(before), rewardDailyBonus);
}

TEST_F(ProgressScenarioTest, NeedsFallByTheTimeAwayOnFocusAndOnStartButNotForAClockSetBack) {
    Play("time-away.scn");
    const float rate =
        nlohmann::json::parse(std::ifstream(fs::path(ZANDOR_CONTENT_DIR) / "Config/PetData.json"))
            .at("StatSocialDecayRate")
            .get<float>();
    // The social need of the save group that ends with the time at line `at`, and of the
    // group saved before it.
    auto socialOf = [&](size_t at) {
        while (!Event(at).starts_with("prefs StatusSocial"))
            --at;
        return at;
    };
    auto before = [&](size_t social) { return socialOf(social - 1); };

    // Back to the front after an hour: the hour at once, saved with the new time.
    const size_t hour = socialOf(Find("prefs TimeUpdatedStatus \"2026-12-22T09:00:30+01:00\""));
    EXPECT_NEAR(SavedAt(hour) - SavedAt(before(hour)), rate * 3600, 0.05);

    // Opened again three hours on: the main scene starts with the needs three hours down.
    const size_t reopened = Find("scene MainScene", hour);
    const size_t first = Find("prefs StatusSocial", reopened);
    EXPECT_EQ(T(first), T(reopened));
    EXPECT_NEAR(SavedAt(first) - SavedAt(before(first)), rate * (3 * 3600 + 9), 0.05);

    // The clock set back a day: the needs only keep their second-by-second fall, and the
    // saves go on from the device's new time.
    const size_t setBack = socialOf(Find("prefs TimeUpdatedStatus \"2026-12-21T12:00:0"));
    EXPECT_NEAR(SavedAt(setBack), SavedAt(before(setBack)), 0.01);
}

} // namespace
