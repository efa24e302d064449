#include "HudFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Trevam::Audio::AudioManager;
using Zandor::Managers::GameController;

fs::path& HudTest::Root() {
    static fs::path root;
    return root;
}

void HudTest::SetUpTestSuite() {
    // The pack with its generated media, linked rather than copied (it is tens of megabytes),
    // beside the build's own pack so that the links stay on one file system.
    const fs::path pack = ZANDOR_CONTENT_DIR;
    Root() = pack.parent_path() / ("hud-test-content-" + std::to_string(::getpid()));
    fs::remove_all(Root());
    fs::copy(pack, Root(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
    for (const char* room : {"RoomKitchen", "RoomBathroom", "Bingo", "Match", "Memory", "Find", "Cups"}) {
        const auto file = Root() / "Scenes" / (std::string(room) + ".json");
        fs::remove(file); // a link: writing through it would change the pack
        std::ofstream(file) << R"({"name": ")" << room << R"(", "objects": [{"name": ")" << room
                            << R"(Marker"}]})";
    }
}

void HudTest::TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(Root(), ec);
}

void HudTest::ResetEngine() {
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    Engine::SceneManager::Reset();
    Engine::Tweens::Reset();
    Engine::AudioSystem::Reset();
    Engine::Application::Reset();
    Engine::Screen::Reset();
    Engine::Input::Reset();
    Engine::Resources::ClearCache();
    Trevam::Data::DataManager::Instance().Clear();
    PrefsStore::Close();
}

void HudTest::SetUp() {
    ResetEngine();
    Engine::Random::Seed(7);
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    speech = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(speech);
    Engine::Resources::SetRoot(Root());
    Engine::SceneManager::Install();
    Engine::Input::Install();
    Engine::AudioSystem::Install();
    Engine::Animator::Install();
    Engine::Tweens::Install();

    logSink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& text) {
        logs.push_back({Now(), text});
    });
    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        heard.push_back({Now(), "play " + std::to_string(channel) + " " + clip});
    });
    stoppedToken = AudioManager::Stopped.Subscribe([this](int channel) {
        heard.push_back({Now(), "stop " + std::to_string(channel)});
    });
    animToken = Engine::Animator::ParameterChanged.Subscribe(
        [this](Engine::Animator* a, const std::string& parameter, const std::string& value) {
            anims.push_back({Now(), a->name() + " " + parameter + " " + value});
        });
    sceneToken = Engine::SceneEvents::SceneLoaded.Subscribe([this](const std::string& name) {
        scenes.push_back({Now(), name});
    });
}

void HudTest::TearDown() {
    Engine::Log::RemoveSink(logSink);
    AudioManager::Played.Unsubscribe(playedToken);
    AudioManager::Stopped.Unsubscribe(stoppedToken);
    Engine::Animator::ParameterChanged.Unsubscribe(animToken);
    Engine::SceneEvents::SceneLoaded.Unsubscribe(sceneToken);
    ResetEngine();
    Engine::WallClock::UseSystemClock();
}

void HudTest::Boot(bool greet) {
    // The greeting is once a run; a run that has had it starts quietly.
    Zandor::Behaviours::MainRoomBehaviour::initialized = !greet;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("MainScene"));
    for (int i = 0; i < 500 && !(GameController::Instance() && GameController::Instance()->SceneLoaded());
         ++i)
        Frames(1);
    ASSERT_EQ(ActiveScene(), "RoomMain");
    ASSERT_TRUE(GameController::Instance()->SceneLoaded());
    // The room settles what was pending 1.2 s after it opened; the loading screen took 1 s.
    Run(0.4);
    bootAnimEvents = AnimEvents();
    ClearRecords();
}

void HudTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(FrameNanos);
}

void HudTest::Run(double seconds) {
    Frames(static_cast<int>(seconds / FrameSeconds + 0.5));
}

double HudTest::Now() {
    return Engine::Time::TimeSinceStartup();
}

void HudTest::Tap(const std::string& name) {
    auto* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto pixels = Engine::Camera::ScreenCentreOf(*object);
    Engine::Input::InjectPointerDown(pixels);
    Frames(1);
    Engine::Input::InjectPointerUp(pixels);
    Frames(1);
}

Zandor::Managers::GUIManager& HudTest::Gui() {
    return *Zandor::Managers::GUIManager::Instance();
}
GameController& HudTest::Controller() {
    return *GameController::Instance();
}
Zandor::Managers::PetManager& HudTest::Pets() {
    return *Zandor::Managers::PetManager::Instance();
}
Zandor::Managers::RewardManager& HudTest::Rewards() {
    return *Zandor::Managers::RewardManager::Instance();
}
Engine::GameObject* HudTest::Find(const std::string& name) {
    return Engine::GameObject::Find(name);
}
std::string HudTest::ActiveScene() {
    return Engine::SceneManager::GetActiveSceneName();
}

std::vector<std::string> HudTest::Heard() const {
    std::vector<std::string> out;
    for (auto& r : heard)
        out.push_back(r.text);
    return out;
}

std::vector<std::string> HudTest::AnimEvents() const {
    std::vector<std::string> out;
    for (auto& r : anims)
        out.push_back(r.text);
    return out;
}

bool HudTest::Logged(const std::string& part) const {
    for (auto& r : logs)
        if (r.text.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::string> HudTest::Scenes() const {
    std::vector<std::string> out;
    for (auto& r : scenes)
        out.push_back(r.text);
    return out;
}

void HudTest::ClearRecords() {
    scenes.clear();
    heard.clear();
    anims.clear();
    logs.clear();
}
