/*
 * A test fixture that plays the full content pack through GameSandbox, to which most of its
 * helpers pass straight on. A test normally calls Boot to reach the main room and Enter to move on
 * from there, while LoadAlone loads a single scene without either.
 */
#include "GameWorld.h"

#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

using Zandor::Managers::GameController;

void GameWorld::SetUp() {
    // The constant seed starts the random generator alike for each test.
    speech = GameSandbox::Start(ZANDOR_CONTENT_DIR, 11);
    ClearRecords();
}

void GameWorld::TearDown() {
    GameSandbox::Stop();
}

void GameWorld::Boot() {
    // The greeting chat of a run's first visit would talk over the rooms.
    ASSERT_TRUE(GameSandbox::BootMainRoom(false));
    // Lets the room settle for 65 frames, whose events are then dropped, so that a test's records
    // begin with its own actions.
    Run(1.3);
    ClearRecords();
}

// Needs the controller, so Boot comes first. It waits up to 500 frames for both the scene and the
// controller's loaded state, then notes the time as the room's start.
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

// The limit is in simulated seconds. It returns at once if the scene is already active, and does
// not wait for the controller to finish loading.
bool GameWorld::RunUntilScene(const std::string& scene, double limit) {
    const double until = Now() + limit;
    while (ActiveScene() != scene && Now() < until)
        Frames(1);
    return ActiveScene() == scene;
}

void GameWorld::Frames(int count) {
    GameSandbox::Frames(count);
}

void GameWorld::Run(double seconds) {
    GameSandbox::Run(seconds);
}

double GameWorld::Now() {
    return GameSandbox::Now();
}

void GameWorld::Tap(Engine::Vector2 at) {
    GameSandbox::TapAt(at);
}

void GameWorld::Stroke(Engine::Vector2 from, Engine::Vector2 to, double seconds) {
    // A stroke of 0.1 s has 5 steps: press, moves at 1/5 to 4/5 of the way, and release at the
    // end, 6 frames in all. The minimum of one step leaves just press and release.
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

// This and the two accessors below dereference the current instance, so the scene that creates it
// must be loaded.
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
    return GameSandbox::ActiveScene();
}
