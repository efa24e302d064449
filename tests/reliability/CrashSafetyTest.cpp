// The game killed with SIGKILL at random moments of busy play, and started again each time:
// what the store holds must always be a state the game saved, whole, and the game must take
// it up exactly where it was left.
#include "BusyPlay.h"
#include "GameProcess.h"
#include "RunningGame.h"
#include "SavedState.h"
#include "ScratchFolder.h"
#include "TraceLog.h"

#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "engine/resources/Resources.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

// 100 moments; ZANDOR_CRASH_MOMENTS asks for another number (the sanitizer build, where
// each start of the game costs seconds, asks for fewer).
int Moments() {
    const char* chosen = std::getenv("ZANDOR_CRASH_MOMENTS");
    return chosen && *chosen ? std::max(1, std::atoi(chosen)) : 100;
}

// The seed of the moments; ZANDOR_CRASH_SEED replays another series.
unsigned Seed() {
    const char* chosen = std::getenv("ZANDOR_CRASH_SEED");
    return chosen && *chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : 20261222u;
}

std::vector<float> DecayRates() {
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    auto pet = Engine::Resources::LoadOrThrow<Trevam::Data::PetData>(Trevam::Data::PetData::Path);
    Engine::Resources::ClearCache();
    if (!pet) return {};
    return {pet->StatSocialDecayRate, pet->StatHungerDecayRate, pet->StatBathDecayRate,
            pet->StatFunDecayRate};
}

bool AnyKeptAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// An award is saved with the next save of the needs, a second of fixed steps later at most,
// and that save is seen in the frame that runs them: a frame at 30 frames a second, and one
// fixed step that rounding may add.
constexpr double AwardSavedWithin = 1.0 + 1.0 / 30 + 0.02;

// What every award that the killed run's trace shows well before its end must have left in
// the store: the total the award wrote when it was made.
// Returns how many awards it checked.
int EveryAwardBeforeTheKillIsSaved(const TraceLog& log, float saved) {
    int checked = 0;
    for (const auto& award : log.Awards()) {
        if (award.time > log.End() - AwardSavedWithin) break;
        checked += 1;
        if (!award.total) {
            ADD_FAILURE() << "the award of " << award.sound << " at " << award.time
                          << " s did not add to the total when it was made";
            continue;
        }
        EXPECT_GE(saved, *award.total) << "the award of " << award.sound << " at " << award.time
                                       << " s was lost by a kill at " << log.End() << " s or later";
    }
    return checked;
}

Engine::LocalDateTime Later(Engine::LocalDateTime at, double seconds) {
    at.utcTicks += static_cast<int64_t>(seconds * Engine::LocalDateTime::TicksPerSecond);
    return at;
}

} // namespace

TEST(CrashSafety, EveryKillLeavesAWholeSavedStateThatTheNextStartTakesUp) {
    ScratchFolder folder("crash");
    const auto store = folder / "prefs.sqlite3";
    const auto scenario = folder / "busy.scn";
    const auto check = folder / "check.scn";
    const auto trace = folder / "trace.txt";
    const auto killedTrace = folder / "killed.txt";
    const auto errors = folder / "errors.txt";
    const auto rates = DecayRates();
    ASSERT_EQ(rates.size(), 4u);
    const std::string body = BusyPlay::Body();
    const unsigned seed = Seed();
    const int moments = Moments();
    std::mt19937 random(seed);
    SCOPED_TRACE("moments seeded with " + std::to_string(seed) + " (ZANDOR_CRASH_SEED)");

    // One uninterrupted run shows how long the play lasts, and that it plays through.
    Engine::LocalDateTime calendar{};
    calendar.utcTicks = 1797922800LL * Engine::LocalDateTime::TicksPerSecond; // 2026-12-22 07:00 UTC
    calendar.offsetMinutes = 60;
    BusyPlay::Write(scenario, calendar, body);
    const auto started = Clock::now();
    auto whole = GameProcess::Run(scenario, store, "/dev/null", errors);
    const auto playTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    ASSERT_TRUE(whole.exited && whole.exitCode == 0) << "the busy play does not run to its end";

    auto before = SavedState::Read(store);
    ASSERT_TRUE(before.problems.empty()) << before.problems.front();
    ASSERT_TRUE(before.needs && before.needsSaved);
    std::set<std::string> seenKeys(before.keys.begin(), before.keys.end());
    float experience = before.experience;
    calendar = Later(*before.needsSaved, 60);

    // The moments fall within the play as long as it has been seen to last: the first run may
    // have been slowed by a busy machine, so a later run that ends sooner shortens the range.
    auto shortestPlay = playTime;
    std::uniform_real_distribution<double> away(30, 3 * 3600);
    int killedMidRun = 0;
    int awardsChecked = 0;
    for (int i = 0; i < moments; ++i) {
        std::uniform_int_distribution<long long> moment(0, shortestPlay.count());
        const auto delay = std::chrono::microseconds(moment(random));
        SCOPED_TRACE("moment " + std::to_string(i) + ": killed " + std::to_string(delay.count()) + " µs in");
        BusyPlay::Write(scenario, calendar, body);
        GameProcess game(GameProcess::Headless(scenario, store, killedTrace), "/dev/null", errors);
        const auto began = Clock::now();
        auto outcome = game.KillAfter(delay);
        killedMidRun += outcome.killed;
        if (outcome.exited)
            shortestPlay = std::min(
                shortestPlay, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began));
        ASSERT_TRUE(outcome.killed || (outcome.exited && outcome.exitCode == 0));

        // The store opens as it is, with every key the game had written and nothing malformed.
        auto state = SavedState::Read(store);
        for (const auto& problem : state.problems)
            ADD_FAILURE() << problem;
        ASSERT_FALSE(AnyKeptAside(folder.Path())) << "the store was found damaged";
        for (const auto& key : seenKeys)
            EXPECT_TRUE(state.Has(key)) << key << " is missing";
        seenKeys.insert(state.keys.begin(), state.keys.end());
        EXPECT_GE(state.experience, experience) << "the experience total went down";
        experience = std::max(experience, state.experience);
        awardsChecked += EveryAwardBeforeTheKillIsSaved(TraceLog::Load(killedTrace), state.experience);
        ASSERT_TRUE(state.needs && state.needsSaved);

        // The next start decays the saved needs by the whole time since their time stamp.
        const auto back = Later(*state.needsSaved, away(random));
        BusyPlay::Write(check, back, "wait 2\n");
        auto checked = GameProcess::Run(check, store, trace, errors);
        ASSERT_TRUE(checked.exited && checked.exitCode == 0) << "the game did not start again";
        auto log = TraceLog::Load(trace);
        auto save = log.FirstNeedsSave();
        ASSERT_TRUE(save) << "the game started again without saving its needs";
        auto savedAt = DateText::Parse(save->savedAt);
        ASSERT_TRUE(savedAt) << save->savedAt;
        const float elapsed = static_cast<float>(savedAt->SecondsSince(*state.needsSaved));
        EXPECT_GE(elapsed, static_cast<float>(back.SecondsSince(*state.needsSaved)) - 1.0f);
        for (size_t n = 0; n < rates.size(); ++n) {
            const float expected = std::clamp((*state.needs)[n] + rates[n] * elapsed, 0.0f, 100.0f);
            EXPECT_NEAR(NeedText::Parse(save->needs[n]), expected, 1e-3f)
                << SavedState::NeedKeys()[n] << " saved as " << (*state.needs)[n] << " at "
                << state.needsSavedText << ", read back " << elapsed << " s later";
        }
        for (const auto& written : log.Written("PlayerLevel"))
            EXPECT_GE(std::strtof(written.c_str(), nullptr), experience) << "the experience total went down";
        if (::testing::Test::HasFailure()) break;

        auto after = SavedState::Read(store);
        ASSERT_TRUE(after.needsSaved);
        calendar = Later(*after.needsSaved, 30);
    }
    ::testing::Test::RecordProperty("killedMidRun", killedMidRun);
    ::testing::Test::RecordProperty("awardsChecked", awardsChecked);
    // Kills that came after the play had ended test nothing; most must land inside it. A run
    // still ends before its moment now and then (how long a run takes varies with the machine's
    // load), so the bound is half the moments, not all.
    EXPECT_GE(killedMidRun, moments / 2);
}

// The child closes the game a tenth of a second after earning something, long before its
// star reaches the level bar: what was earned is in the store when the game opens again.
TEST(CrashSafety, AnOrderlyQuitJustAfterAnAwardKeepsIt) {
    using Zandor::Managers::PetManager;
    using Zandor::Managers::RewardManager;
    struct Case {
        const char* award;
        std::function<void()> earn;
        std::function<float(const Trevam::Data::RewardData&)> amount;
        const char* dateKey; // a date the award writes beside the total, if any
    };
    const Case cases[] = {
        {"a finished chat", [] { PetManager::Instance()->UpdateStatusSocial(RewardManager::XPType::SocialChat); },
         [](const auto& r) { return r.XPSocialChat; }, nullptr},
        {"two minigame levels", [] { PetManager::Instance()->UpdateStatusFun(RewardManager::XPType::MinigameLevel, 2); },
         [](const auto& r) { return 2 * r.XPMinigamePerLevel; }, nullptr},
        {"the fourth daily reward, with the daily quest's bonus",
         [] {
             auto* rewards = RewardManager::Instance();
             rewards->dailyRewardCon = 3;
             rewards->CheckForRewardFun();
         },
         [](const auto& r) { return r.RewardFun + r.RewardDailyBonus; }, "LastDailyQuestDate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        ScratchFolder folder("quit-after-award");
        const auto store = folder / "prefs.sqlite3";
        float before = 0;
        float amount = 0;
        {
            RunningGame game(store);
            game.Play(3);
            auto* controller = Zandor::Managers::GameController::Instance();
            ASSERT_TRUE(controller && controller->CurrentScene() == Zandor::Managers::GameController::RoomMain);
            auto* rewards = RewardManager::Instance();
            ASSERT_TRUE(rewards && rewards->rewardDB);
            before = rewards->Level();
            amount = c.amount(*rewards->rewardDB);
            c.earn();
            game.Play(0.1);
            game.Quit();
        }
        auto state = SavedState::Read(store);
        for (const auto& problem : state.problems)
            ADD_FAILURE() << problem;
        EXPECT_FLOAT_EQ(state.experience, before + amount);
        if (c.dateKey) EXPECT_TRUE(state.Has(c.dateKey));
    }
}
