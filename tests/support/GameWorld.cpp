#include "GameWorld.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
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
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"

#include <algorithm>
#include <cmath>

using Trevam::Audio::AudioManager;
using Zandor::Managers::GameController;

void GameWorld::ResetEngine() {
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

void GameWorld::SetUp() {
    ClearRecords();
    ResetEngine();
    Engine::Random::Seed(11);
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    speech = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(speech);
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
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
}

void GameWorld::TearDown() {
    Engine::Log::RemoveSink(logSink);
    AudioManager::Played.Unsubscribe(playedToken);
    AudioManager::Stopped.Unsubscribe(stoppedToken);
    Engine::Animator::ParameterChanged.Unsubscribe(animToken);
    ResetEngine();
    Engine::WallClock::UseSystemClock();
}

void GameWorld::Boot() {
    // The greeting chat of a run's first visit would talk over the rooms.
    Zandor::Behaviours::MainRoomBehaviour::initialized = true;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("MainScene"));
    for (int i = 0; i < 500 && !(GameController::Instance() && GameController::Instance()->SceneLoaded());
         ++i)
        Frames(1);
    ASSERT_EQ(ActiveScene(), "RoomMain");
    Run(1.3);
    ClearRecords();
}

void GameWorld::Enter(const std::string& room) {
    Controller().ChangeRoom(room, true);
    for (int i = 0; i < 500 && !(ActiveScene() == room && Controller().SceneLoaded()); ++i)
        Frames(1);
    ASSERT_EQ(ActiveScene(), room);
    ASSERT_TRUE(Controller().SceneLoaded());
    roomBegan = Now();
}

void GameWorld::LoadAlone(const std::string& scene) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene(scene));
}

bool GameWorld::RunUntilScene(const std::string& scene, double limit) {
    const double until = Now() + limit;
    while (ActiveScene() != scene && Now() < until)
        Frames(1);
    return ActiveScene() == scene;
}

void GameWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(FrameNanos);
}

void GameWorld::Run(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

double GameWorld::Now() {
    return Engine::Time::TimeSinceStartup();
}

void GameWorld::Tap(Engine::Vector2 at) {
    Engine::Input::InjectPointerDown(at);
    Frames(1);
    Engine::Input::InjectPointerUp(at);
    Frames(1);
}

void GameWorld::Stroke(Engine::Vector2 from, Engine::Vector2 to, double seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / FrameSeconds)));
    Engine::Input::InjectPointerDown(from);
    Frames(1);
    for (int i = 1; i < steps; ++i) {
        Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        Frames(1);
    }
    Engine::Input::InjectPointerUp(to);
    Frames(1);
}

GameController& GameWorld::Controller() {
    return *GameController::Instance();
}
Zandor::Managers::PetManager& GameWorld::Pets() {
    return *Zandor::Managers::PetManager::Instance();
}
Zandor::Managers::RewardManager& GameWorld::Rewards() {
    return *Zandor::Managers::RewardManager::Instance();
}
std::string GameWorld::ActiveScene() {
    return Engine::SceneManager::GetActiveSceneName();
}

void GameWorld::ClearRecords() {
    heard.clear();
    anims.clear();
    logs.clear();
}

const GameWorld::Record* GameWorld::First(const std::vector<Record>& records, const std::string& prefix,
                                          double from) {
    for (auto& r : records)
        if (r.at >= from - 1e-9 && r.text.starts_with(prefix)) return &r;
    return nullptr;
}

int GameWorld::Count(const std::vector<Record>& records, const std::string& prefix, double from) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const Record& r) {
        return r.at >= from - 1e-9 && r.text.starts_with(prefix);
    }));
}
