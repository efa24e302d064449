/*
 * Gives the HUD tests a running game: a content pack is built once for each test suite, the
 * sandbox is started on it and stopped again for each test, and short helpers pass on time, taps
 * and recorded events. Boot comes before the checks of a test, since it opens the main room and
 * clears what opening it recorded.
 */
#include "HudFixture.h"

#include "LinkedPack.h"

#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/scene/GameObject.h"

#include <memory>

using Zandor::Managers::GameController;

namespace {
// Kept outside the fixture object because it outlives the single test. Suites derived from HudTest
// inherit the set-up, so each builds and drops its own pack.
std::unique_ptr<LinkedPack> pack;
}

void HudTest::SetUpTestSuite() {
    pack = std::make_unique<LinkedPack>("hud-test");
    // Each scene holds a single object named after it: Cups gets one called CupsMarker.
    for (const char* room : {"RoomKitchen", "RoomBathroom", "Bingo", "Match", "Memory", "Find", "Cups"})
        pack->Write(std::string("Scenes/") + room + ".json",
                    std::string(R"({"name": ")") + room + R"(", "objects": [{"name": ")" + room + R"(Marker"}]})");
}

void HudTest::TearDownTestSuite() {
    pack.reset();
}

void HudTest::SetUp() {
    speech = GameSandbox::Start(pack->Root(), 7);
    // Drops whatever starting the sandbox recorded.
    ClearRecords();
}

void HudTest::TearDown() {
    GameSandbox::Stop();
}

void HudTest::Boot(bool greet) {
    ASSERT_TRUE(GameSandbox::BootMainRoom(greet));
    // The room settles what was pending 1.2 s after it opened; the loading screen took 1 s.
    Run(0.4);
    // Must come before the records are cleared, so that a test can still look at the animations of
    // the boot.
    bootAnimEvents = AnimEvents();
    ClearRecords();
}

void HudTest::Frames(int count) {
    GameSandbox::Frames(count);
}

void HudTest::Run(double seconds) {
    GameSandbox::Run(seconds);
}

double HudTest::Now() {
    return GameSandbox::Now();
}

void HudTest::Tap(const std::string& name) {
    GameSandbox::Tap(name);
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
    return GameSandbox::ActiveScene();
}

std::vector<std::string> HudTest::Heard() const {
    return GameRecorder::Texts(recorder.heard);
}

std::vector<std::string> HudTest::AnimEvents() const {
    // The pet blinks on its own every few seconds; what the HUD makes it do is the rest.
    auto events = GameRecorder::Texts(recorder.anims);
    // Removes only the exact text; other events of the pet stay, in order.
    std::erase(events, "pet Blink trigger");
    return events;
}

// Matches any part of a line: "StartRandomTree" also finds "StartRandomTreeChatBike".
bool HudTest::Logged(const std::string& part) const {
    for (auto& r : recorder.logs)
        if (r.text.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::string> HudTest::Scenes() const {
    return GameRecorder::Texts(recorder.scenes);
}

void HudTest::ClearRecords() {
    recorder.Clear();
}
