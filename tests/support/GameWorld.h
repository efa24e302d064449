#pragma once
#include "GameRecorder.h"
#include "GameSandbox.h"

#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Zandor::Managers {
class GameController;
class PetManager;
class RewardManager;
} // namespace Zandor::Managers
class ScriptedSpeechBackend;

// The default content pack on the simulated clock, with an empty in-memory store and the wall
// clock at a known morning: either the whole game (Boot, then Enter a room the way the HUD
// does), or one room scene played on its own with none of the main scene's managers
// (LoadAlone). What the child hears, what the animators are told and what the log says are
// recorded with their simulated times. Frames are one fixed step (20 ms) long, and the headless
// screen is 720 x 1280 pixels, one pixel per point.
class GameWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr int64_t FrameNanos = GameSandbox::FrameNanos;
    static constexpr double FrameSeconds = GameSandbox::FrameSeconds;

    // Loads the main scene and waits until the main room has opened and settled what was pending.
    void Boot();
    // Goes to a room as a need bar does, and returns once the room has begun (the loading
    // screen has lifted); the time it began is kept in roomBegan.
    void Enter(const std::string& room);
    // Loads a room scene with no main scene around it.
    void LoadAlone(const std::string& scene);
    // Runs frames until the scene is the active one; false after `limit` seconds.
    bool RunUntilScene(const std::string& scene, double limit = 60);

    static void Frames(int count);
    static void Run(double seconds);
    static double Now();

    // The primary pointer in screen pixels: a press and a release on the next frame, and a
    // stroke from one point to another that takes `seconds` from press to release.
    static void Tap(Engine::Vector2 at);
    static void Stroke(Engine::Vector2 from, Engine::Vector2 to, double seconds);

    static Zandor::Managers::GameController& Controller();
    static Zandor::Managers::PetManager& Pets();
    static Zandor::Managers::RewardManager& Rewards();
    static std::string ActiveScene();

    using Record = GameRecorder::Record;
    GameRecorder recorder;
    // "play 0 chewing", "stop 1"; "petAnimator Eat trigger"; log lines, warnings included.
    std::vector<Record>&heard = recorder.heard, &anims = recorder.anims, &logs = recorder.logs;
    void ClearRecords() { recorder.Clear(); }
    // The first record at or after `from` seconds whose text starts with `prefix`, or null.
    static const Record* First(const std::vector<Record>& records, const std::string& prefix,
                               double from = 0) {
        return GameRecorder::First(records, prefix, from);
    }
    static int Count(const std::vector<Record>& records, const std::string& prefix, double from = 0) {
        return GameRecorder::Count(records, prefix, from);
    }

    std::shared_ptr<ScriptedSpeechBackend> speech;
    double roomBegan = 0;

};
