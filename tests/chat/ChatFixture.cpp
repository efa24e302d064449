/*
 * Builds a fresh world around one chat manager and lets a test drive it frame by frame. SetUp puts
 * the clock, random seed, preferences, data, recogniser and listeners in place before it creates
 * the chat manager, so that nothing done on creation is missed. The speaking helpers hand a result
 * to the scripted recogniser and then run one frame. Sounds and log lines gather in plain lists
 * that tests read or take, and TearDown undoes the global registrations.
 */
#include "ChatFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/PetData.h"

#include "platform/prefs/PrefsStore.h"
#include "platform/speech/SpeechService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/json/JsonNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <unistd.h>

namespace {
// Integer division gives 33,333,333 ns, so 30 frames add up to 10 ns less than a second.
constexpr int64_t Frame30 = 1'000'000'000 / 30;
}

void ChatFixture::SetUp() {
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    Engine::Random::Seed(7);
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    // The process id keeps test programs running side by side out of each other's store. A file
    // left under the same name is removed, so each test starts with no saved values.
    prefs = std::filesystem::temp_directory_path() / ("zandor-chat-" + std::to_string(getpid()) + ".sqlite3");
    std::filesystem::remove(prefs);
    PrefsStore::Open(prefs);
    auto& data = Trevam::Data::DataManager::Instance();
    data.Clear();
    data.Register<Trevam::Data::GameData>("Config/GameData");
    data.Register<Trevam::Data::PetData>("Config/PetData");

    speech = std::make_shared<ScriptedSpeechBackend>();
    // Must come before the chat manager exists: NoRecognitionEngineTest expects the message about
    // a missing recogniser to be logged by the time SetUp returns.
    speech->SetEngineAvailable(recognitionEngine);
    SpeechService::SetInstance(speech);
    sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
        (level == Engine::LogLevel::Info ? log : warnings).push_back(text);
    });
    using Trevam::Audio::AudioManager;
    AudioManager::Instance(); // its channels, as the game controller makes them first
    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        plays.push_back("play " + std::to_string(channel) + " " + clip);
    });
    stoppedToken = AudioManager::Stopped.Subscribe(
        [this](int channel) { plays.push_back("stop " + std::to_string(channel)); });

    auto* object = Engine::GameObject::Create("ChatManager");
    owner = object->AddComponent<DialogueTreeOwner>();
    chat = object->AddComponent<ChatManager>();
}

void ChatFixture::TearDown() {
    // The handlers capture this fixture, so they must go before it does. They go before the world
    // is cleared too, while the store stays open until its objects are gone.
    Trevam::Audio::AudioManager::Played.Unsubscribe(playedToken);
    Trevam::Audio::AudioManager::Stopped.Unsubscribe(stoppedToken);
    Engine::World::Instance().Clear();
    Engine::Log::RemoveSink(sink);
    PrefsStore::Close();
    std::filesystem::remove(prefs);
    Trevam::Data::DataManager::Instance().Clear();
}

void ChatFixture::Frame() {
    Engine::World::Instance().Frame(Frame30);
}

void ChatFixture::Run(double seconds) {
    // Stops at the first frame that reaches the end, so it can overrun by up to a frame, about 33
    // ms. Tests of exact moments need a wider margin than that.
    const double end = Engine::Time::TimeSinceStartup() + seconds;
    while (Engine::Time::TimeSinceStartup() < end - 1e-9)
        Frame();
}

void ChatFixture::Say(const std::string& words) {
    speech->InjectFinalResult(words);
    Frame();
}

void ChatFixture::SayPartly(const std::string& words) {
    speech->InjectPartialResult(words);
    Frame();
}

void ChatFixture::FailListening(const std::string& reason) {
    speech->InjectListeningFailure(reason);
    Frame();
}

bool ChatFixture::RunUntilListening(double limit) {
    const double end = Engine::Time::TimeSinceStartup() + limit;
    // If the pet already listens, no frame runs and no time passes.
    while (!speech->IsListening() && Engine::Time::TimeSinceStartup() < end)
        Frame();
    return speech->IsListening();
}

std::shared_ptr<DialogueEngine::DialogueTree> ChatFixture::Tree(const std::string& name,
                                                                const std::string& nodes) {
    const std::string text =
        R"({"speakers": {"pet": {"name": "Zandor"}}, "speaker": "pet", "nodes": )" + nodes + "}";
    return DialogueEngine::DialogueTree::FromJson(
        Engine::JsonNode::ParseText(text, "Dialogue/Test/" + name + ".json"), "Dialogue/Test/" + name);
}

std::shared_ptr<Engine::AudioClip> ChatFixture::Clip(const std::string& path) {
    auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
    EXPECT_TRUE(clip) << path;
    return clip;
}

Zandor::Managers::PetManager* ChatFixture::AddPetManager() {
    return Engine::GameObject::Create("PetManager")->AddComponent<Zandor::Managers::PetManager>();
}

Strings ChatFixture::TakePlays() {
    Strings out;
    out.swap(plays);
    return out;
}

bool ChatFixture::Logged(const std::string& line) const {
    return CountLogged(line) > 0;
}

int ChatFixture::CountLogged(const std::string& line) const {
    // Compares whole lines and only those of level Info; the other levels go to warnings.
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}
