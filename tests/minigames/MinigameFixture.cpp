#include "MinigameFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/LevelDebugTool.h"
#include "Scripts/Managers/GameController.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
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
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using Trevam::Audio::AudioManager;
using Zandor::Managers::GameController;

fs::path& MinigameTest::Root() {
    static fs::path root;
    return root;
}

void MinigameTest::SetUpTestSuite() {
    // Linked rather than copied (the generated media are tens of megabytes), beside the
    // build's own pack so that the links stay on one file system.
    const fs::path pack = ZANDOR_CONTENT_DIR;
    Root() = pack.parent_path() / ("minigames-test-content-" + std::to_string(::getpid()));
    fs::remove_all(Root());
    fs::copy(pack, Root(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
}

void MinigameTest::TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(Root(), ec);
}

void MinigameTest::WriteScene(const std::string& name, const std::string& json) {
    WriteContent("Scenes/" + name + ".json", json);
}

void MinigameTest::WriteContent(const std::string& path, const std::string& text) {
    const auto file = Root() / path;
    fs::create_directories(file.parent_path());
    fs::remove(file); // a link: writing through it would change the pack
    std::ofstream(file) << text;
    Engine::Resources::ClearCache();
}

std::string MinigameTest::ReadContent(const std::string& path) {
    std::ifstream in(Root() / path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MinigameTest::ResetEngine() {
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
    Zandor::DebugTool::LevelDebugTool::SetAvailable(false);
    PrefsStore::Close();
}

void MinigameTest::SetUp() {
    ResetEngine();
    Engine::Random::Seed(11);
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    SpeechService::SetInstance(std::make_shared<ScriptedSpeechBackend>());
    Engine::Resources::SetRoot(Root());
    Engine::SceneManager::Install();
    Engine::Input::Install();
    Engine::AudioSystem::Install();
    Engine::Animator::Install();
    Engine::Tweens::Install();

    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        heard.push_back({Now(), "play " + std::to_string(channel) + " " + clip});
    });
    stoppedToken = AudioManager::Stopped.Subscribe([this](int channel) {
        heard.push_back({Now(), "stop " + std::to_string(channel)});
    });
    prefsToken = PrefsStore::OnWrite.Subscribe([this](const std::string& key, const std::string& value) {
        if (key.starts_with("MaxLevel")) saved.push_back({Now(), key + " " + value});
    });
    sceneToken = Engine::SceneEvents::SceneLoaded.Subscribe([this](const std::string& name) {
        scenes.push_back({Now(), name});
    });
}

void MinigameTest::TearDown() {
    AudioManager::Played.Unsubscribe(playedToken);
    AudioManager::Stopped.Unsubscribe(stoppedToken);
    PrefsStore::OnWrite.Unsubscribe(prefsToken);
    Engine::SceneEvents::SceneLoaded.Unsubscribe(sceneToken);
    ResetEngine();
    Engine::WallClock::UseSystemClock();
}

void MinigameTest::Boot() {
    Zandor::Behaviours::MainRoomBehaviour::initialized = true; // no greeting chat in the way
    ASSERT_TRUE(Engine::SceneManager::LoadScene("MainScene"));
    for (int i = 0; i < 500 && !(GameController::Instance() && GameController::Instance()->SceneLoaded());
         ++i)
        Frames(1);
    ASSERT_EQ(ActiveScene(), "RoomMain");
    Run(0.4); // the room settles what was pending
    ClearRecords();
}

void MinigameTest::LoadAlone(const std::string& scene) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene(scene));
    Frames(1); // the game's Start
}

void MinigameTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(FrameNanos);
}

void MinigameTest::Run(double seconds) {
    Frames(static_cast<int>(seconds / FrameSeconds + 0.5));
}

double MinigameTest::Now() {
    return Engine::Time::TimeSinceStartup();
}

void MinigameTest::Tap(const std::string& name) {
    auto* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto pixels = Engine::Camera::ScreenCentreOf(*object);
    Engine::Input::InjectPointerDown(pixels);
    Frames(1);
    Engine::Input::InjectPointerUp(pixels);
    Frames(1);
}

void MinigameTest::PressEscape() {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Frames(1);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    Frames(1);
}

Engine::GameObject* MinigameTest::Find(const std::string& name) {
    return Engine::GameObject::Find(name);
}
std::string MinigameTest::ActiveScene() {
    return Engine::SceneManager::GetActiveSceneName();
}

namespace {
template <typename R> std::vector<std::string> Texts(const std::vector<R>& records) {
    std::vector<std::string> out;
    for (auto& r : records)
        out.push_back(r.text);
    return out;
}
} // namespace

std::vector<std::string> MinigameTest::Heard() const {
    return Texts(heard);
}
std::vector<std::string> MinigameTest::Saved() const {
    return Texts(saved);
}
std::vector<std::string> MinigameTest::Scenes() const {
    return Texts(scenes);
}

double MinigameTest::HeardAt(const std::string& text) const {
    for (auto& r : heard)
        if (r.text == text) return r.at;
    return -1;
}

void MinigameTest::ClearRecords() {
    heard.clear();
    saved.clear();
    scenes.clear();
}
