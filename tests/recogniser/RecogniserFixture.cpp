/*
 * Gives each test an emptied world, reloaded game and pet data, a new preferences store and
 * captured log lines, then steps the recogniser through simulated time. SetUp prepares that state,
 * and MakeRecogniser adds the backend and routes its events into one list of text lines. Run and
 * RunUntil both advance through Frame, which moves the world and the microphone by the same amount
 * and waits for decoding. TearDown undoes the setup while the members that the callbacks write to
 * still exist.
 */
#include "RecogniserFixture.h"

#include "app/ExpectedPhrases.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Utils/DialogueTreeOwner.h"

#include "platform/prefs/PrefsStore.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <unistd.h>

namespace {
// Integer division truncates this to 33,333,333 ns, so thirty frames come to 999,999,990 ns, just
// under a second.
constexpr int64_t Frame30 = 1'000'000'000 / 30;
// Far more than a frame's sound ever takes to decode; only a hung decoder reaches it.
constexpr auto DecoderDeadline = std::chrono::seconds(20);
} // namespace

void RecogniserFixture::SetUp() {
    mainThread = std::this_thread::get_id();
    Engine::MainThread::Drain();
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    Engine::Random::Seed(7);
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    // The process id keeps test processes running side by side from sharing one store; the removal
    // below clears a file left under a reused id.
    prefs = std::filesystem::temp_directory_path() /
            ("zandor-recogniser-" + std::to_string(getpid()) + ".sqlite3");
    std::filesystem::remove(prefs);
    PrefsStore::Open(prefs);
    auto& data = Trevam::Data::DataManager::Instance();
    data.Clear();
    data.Register<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
    data.Register<Trevam::Data::PetData>("Config/PetData");
    // The sink captures this fixture, so TearDown has to remove it before the object goes. Only
    // Info lines reach `log`; every other level lands in `warnings`.
    sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
        (level == Engine::LogLevel::Info ? log : warnings).push_back(text);
    });
}

void RecogniserFixture::TearDown() {
    Engine::World::Instance().Clear();
    // The speech service shares ownership of the recogniser, so it is given another backend before
    // the reset below. Draining comes after that, while `heard` can still take a late report.
    SpeechService::SetInstance(std::make_shared<ScriptedSpeechBackend>());
    recogniser.reset();
    Engine::MainThread::Drain();
    Engine::Log::RemoveSink(sink);
    PrefsStore::Close();
    std::filesystem::remove(prefs);
    Trevam::Data::DataManager::Instance().Clear();
}

RecogniserSettings RecogniserFixture::Tuned() {
    auto tuned = Engine::Resources::Load<RecogniserSettings>(RecogniserSettings::Path);
    EXPECT_TRUE(tuned) << "the content pack has no " << RecogniserSettings::Path;
    return tuned ? *tuned : RecogniserSettings{};
}

void RecogniserFixture::MakeRecogniser(RecogniserSettings settings) {
    auto input = std::make_unique<ClockedAudioInput>();
    // The raw pointer is taken before ownership moves into the backend, so it is usable only while
    // the recogniser lives.
    microphone = input.get();
    recogniser = std::make_shared<PocketSphinxBackend>(std::move(input), settings);
    recogniser->SetPhraseSource(&App::ExpectedPhrases::Now);
    SpeechService::SetInstance(recogniser);
    auto& r = *recogniser;
    const auto report = [this](std::string line) {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        heard.push_back(std::move(line));
    };
    r.PartialResult += [report](const std::string& t) { report("partial " + t); };
    r.FinalResult += [report](const std::string& t) { report("final " + t); };
    r.ListeningFailed += [report](const std::string& t) { report("failed " + t); };
    r.StartFailed += [report](const std::string& t) { report("start failed " + t); };
    r.SpeechEnded += [report] { report("speech ended"); };
    r.AuthorizationFetched +=
        [report](SpeechAuthorization s) { report(std::string("authorization ") + Name(s)); };
}

void RecogniserFixture::AddChatManager() {
    Trevam::Audio::AudioManager::Instance();
    auto* object = Engine::GameObject::Create("ChatManager");
    object->AddComponent<DialogueTreeOwner>();
    chat = object->AddComponent<Zandor::Managers::ChatManager>();
}

void RecogniserFixture::Frame() {
    Engine::World::Instance().Frame(Frame30);
    // Without MakeRecogniser there is no microphone, and a frame runs the world alone.
    if (!microphone) return;
    microphone->Advance(Frame30);
    ASSERT_TRUE(recogniser->WaitUntilIdle(DecoderDeadline)) << "the decoder did not finish a frame's sound";
}

double RecogniserFixture::Now() const {
    return Engine::Time::TimeSinceStartup();
}

bool RecogniserFixture::RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    // The condition is tested before the limit, so one met by the last frame still counts, and a
    // limit of 0 runs no frame.
    while (!done()) {
        if (Now() >= end) return false;
        Frame();
        // A failed ASSERT in Frame only returns from Frame, so the loop has to stop itself here.
        if (HasFatalFailure()) return false;
    }
    return true;
}

void RecogniserFixture::Run(double seconds) {
    RunUntil([] { return false; }, seconds);
}

void RecogniserFixture::Say(const std::string& words, const SyntheticSpeech::Voice& voice) {
    microphone->Play(SyntheticSpeech::Say(words, voice));
}

void RecogniserFixture::Listen() {
    recogniser->BeginListening(true);
}

Strings RecogniserFixture::TakeHeard() {
    Strings out;
    out.swap(heard);
    return out;
}

bool RecogniserFixture::Logged(const std::string& line, size_t from) const {
    // Matches a whole line, not a part of one. Clamping `from` makes a start past the end an empty
    // search: with 3 lines and `from` 5 the result is false.
    return std::find(log.begin() + std::min(from, log.size()), log.end(), line) != log.end();
}
