#pragma once
#include "GameRecorder.h"
#include "GameSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Zandor::Managers {
class GUIManager;
class GameController;
class PetManager;
class RewardManager;
} // namespace Zandor::Managers
class ScriptedSpeechBackend;
class StatusBar;

// The game as it starts: the splash-free start of the default pack's main scene and its main
// room, on the simulated clock with an empty in-memory store and the wall clock at a known
// morning. The other rooms and the minigames are marker scenes, so that the HUD's routing can
// be followed without their own behaviour. Frames are one fixed step (20 ms) long.
class HudTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static constexpr int64_t FrameNanos = GameSandbox::FrameNanos;
    static constexpr double FrameSeconds = GameSandbox::FrameSeconds;

    // Loads the main scene and waits until the main room has opened and its pending gains
    // were settled. greet: whether the pet greets the child as on the first visit of a run.
    void Boot(bool greet = false);
    static void Frames(int count);
    static void Run(double seconds);
    static double Now();
    // Presses and releases the pointer on the centre of the first active object of that name.
    static void Tap(const std::string& name);

    static Zandor::Managers::GUIManager& Gui();
    static Zandor::Managers::GameController& Controller();
    static Zandor::Managers::PetManager& Pets();
    static Zandor::Managers::RewardManager& Rewards();
    static Engine::GameObject* Find(const std::string& name);
    static std::string ActiveScene();

    // "play 0 click", "stop 1", in order.
    std::vector<std::string> Heard() const;
    // "frameSocial PulseGreen trigger": the animator's object, the parameter, the value.
    std::vector<std::string> AnimEvents() const;
    bool Logged(const std::string& part) const;
    // The scenes that finished loading since the last ClearRecords, in order.
    std::vector<std::string> Scenes() const;
    void ClearRecords();

    std::shared_ptr<ScriptedSpeechBackend> speech;
    // What the animators did during Boot, before it cleared the records.
    std::vector<std::string> bootAnimEvents;

private:
    GameRecorder recorder;
};
