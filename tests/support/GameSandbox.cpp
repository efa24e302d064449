/*
 * Runs the game inside the test process by driving the engine's shared services directly. Start
 * resets them, fixes the random seed and the wall clock and installs the services; BootMainRoom
 * then steps frames until the game is playable, and Stop cleans up. Input helpers inject an event
 * and run a frame so that the game can react to it. All of this state belongs to the process, so
 * only one game can run at a time.
 */
#include "GameSandbox.h"

#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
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
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"

#include <gtest/gtest.h>

#include <cmath>

using Zandor::Managers::GameController;

// The world is cleared first, while the services its objects may use still have their state. The
// random generator, the wall clock and the speech recogniser are not touched here.
void GameSandbox::Reset() {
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

std::shared_ptr<ScriptedSpeechBackend> GameSandbox::Start(const std::filesystem::path& contentRoot,
                                                          unsigned seed) {
    Reset();
    Engine::Random::Seed(seed);
    // The parsed date is dereferenced at once, so Morning must stay in the form DateText reads,
    // including its inner quotes.
    Engine::WallClock::Set(*DateText::Parse(Morning));
    auto speech = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(speech);
    Engine::Resources::SetRoot(contentRoot);
    Engine::SceneManager::Install();
    Engine::Input::Install();
    Engine::AudioSystem::Install();
    Engine::Animator::Install();
    Engine::Tweens::Install();
    return speech;
}

void GameSandbox::Stop() {
    Reset();
    // Reset leaves the wall clock alone, so the fixed morning has to be lifted here or it would
    // reach later tests.
    Engine::WallClock::UseSystemClock();
}

bool GameSandbox::BootMainRoom(bool greet) {
    // The greeting is once a run; a run that has had it starts quietly.
    Zandor::Behaviours::MainRoomBehaviour::initialized = !greet;
    if (!Engine::SceneManager::LoadScene("MainScene")) return false;
    // Waits at most 500 frames, 10 simulated seconds. The controller is tested for null first
    // because it may not exist yet in the early frames.
    for (int i = 0; i < 500 && !(GameController::Instance() && GameController::Instance()->SceneLoaded()); ++i)
        Frames(1);
    // The loop can also end by running out of frames, so everything is checked again, along with
    // the room itself.
    return ActiveScene() == "RoomMain" && GameController::Instance() && GameController::Instance()->SceneLoaded();
}

void GameSandbox::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(FrameNanos);
}

// Rounds to the nearest whole frame: 1.3 s is 65 frames, while 0.005 s runs none.
void GameSandbox::Run(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

double GameSandbox::Now() {
    return Engine::Time::TimeSinceStartup();
}

std::string GameSandbox::ActiveScene() {
    return Engine::SceneManager::GetActiveSceneName();
}

void GameSandbox::TapAt(Engine::Vector2 pixels) {
    Engine::Input::InjectPointerDown(pixels);
    Frames(1);
    Engine::Input::InjectPointerUp(pixels);
    Frames(1);
}

// Aims at where the object is at the moment of the call. If it is not found, the assertion ends
// this helper without a tap, but the calling test goes on.
void GameSandbox::Tap(const std::string& objectName) {
    auto* object = Engine::GameObject::Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    TapAt(Engine::Camera::ScreenCentreOf(*object));
}

void GameSandbox::PressEscape() {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Frames(1);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    Frames(1);
}
