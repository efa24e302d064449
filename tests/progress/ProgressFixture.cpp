/*
 * Puts the engine state that tests share (world, simulated time, random seed, preference store,
 * wall clock, log) into the same condition before each test, and clears the world, data and store
 * again afterwards. One listener copies animator parameter changes into a static list, which
 * AnimEvents and TriggerTimes read back in the order of recording. Run turns seconds into fixed
 * frames through Steps.
 */
#include "ProgressFixture.h"

#include "Scripts/Data/DataManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"

#include <cmath>

namespace {
struct AnimRecord {
    double time;
    std::string object, parameter, value;
};
std::vector<AnimRecord>& Records() {
    static std::vector<AnimRecord> records;
    return records;
}
// Animators announce every parameter set; one listener for the whole program is enough.
void ListenOnce() {
    // SetUp comes here before each test; without the flag a second test would add a second
    // listener and each parameter set would be recorded twice.
    static bool listening = false;
    if (listening) return;
    listening = true;
    Engine::Animator::ParameterChanged +=
        [](Engine::Animator* a, const std::string& p, const std::string& v) {
            Records().push_back({Engine::Time::TimeSinceStartup(), a->name(), p, v});
        };
}
} // namespace

void ProgressTest::SetUp() {
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    Engine::Random::Seed(1);
    PrefsStore::Close();
    Trevam::Data::DataManager::Instance().Clear();
    SetClock("2026-12-22T08:00:00+01:00");
    ListenOnce();
    Records().clear();
    // The rigs run without sounds on purpose; the audio manager's notice about that is noise.
    Engine::Log::SetQuiet(true);
}

void ProgressTest::TearDown() {
    Engine::World::Instance().Clear();
    Trevam::Data::DataManager::Instance().Clear();
    PrefsStore::Close();
    Engine::WallClock::UseSystemClock();
    Engine::Log::SetQuiet(false);
}

void ProgressTest::Steps(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(Engine::Time::FixedStepNanos);
}

void ProgressTest::Run(double seconds) {
    // Rounding instead of truncating keeps a quotient just under a whole number from losing a
    // frame: 1.46 / 0.02 must give 73 steps.
    Steps(static_cast<int>(std::lround(seconds / Step)));
}

Engine::LocalDateTime ProgressTest::At(const std::string& iso) {
    // The parser gets the date inside double quotes, which callers leave out. Unreadable text
    // marks the test as failed but lets it run on with a default date.
    auto parsed = DateText::Parse("\"" + iso + "\"");
    EXPECT_TRUE(parsed) << iso;
    return parsed.value_or(Engine::LocalDateTime{});
}

void ProgressTest::SetClock(const std::string& iso) {
    Engine::WallClock::Set(At(iso));
}

std::vector<std::string> ProgressTest::AnimEvents() const {
    std::vector<std::string> out;
    for (auto& r : Records())
        out.push_back(r.object + " " + r.parameter + " " + r.value);
    return out;
}

std::vector<double> ProgressTest::TriggerTimes(const std::string& object, const std::string& trigger) const {
    std::vector<double> out;
    for (auto& r : Records())
        if (r.object == object && r.parameter == trigger && r.value == "trigger") out.push_back(r.time);
    return out;
}

void ProgressTest::ClearAnimEvents() {
    Records().clear();
}
