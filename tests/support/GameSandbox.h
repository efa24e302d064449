#pragma once
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class ScriptedSpeechBackend;

// The game's engine on the simulated clock, for tests that play it in-process: every service
// cleared before and after, the pack at a given root, a seeded random generator, the wall clock
// at a known morning and the scripted recogniser. Frames are one fixed step (20 ms) long, and
// the headless screen is 720 x 1280 pixels, one pixel per point.
class GameSandbox {
public:
    static constexpr int64_t FrameNanos = 20'000'000;
    static constexpr double FrameSeconds = 0.02;
    // 2026-12-22, eight in the morning in Central Europe: a day on which no reward is taken yet.
    static constexpr const char* Morning = "\"2026-12-22T08:00:00+01:00\"";

    // Clears every engine service, the content registry and the store, so that nothing of one
    // test reaches the next.
    static void Reset();
    // Reset, then the services installed over the pack at `contentRoot`; returns the scripted
    // recogniser the game now listens through.
    static std::shared_ptr<ScriptedSpeechBackend> Start(const std::filesystem::path& contentRoot,
                                                        unsigned seed);
    // Reset, and the wall clock back to the system's.
    static void Stop();

    // Loads the main scene and runs until the main room has opened; `greet` lets the run's first
    // visit greet the child with its chat (which talks over most tests).
    static bool BootMainRoom(bool greet = false);

    static void Frames(int count);
    static void Run(double seconds);
    static double Now();
    static std::string ActiveScene();

    // The primary pointer: a press and a release on the next frame, at screen pixels or at the
    // centre of a named object (a test failure when there is no such object).
    static void TapAt(Engine::Vector2 pixels);
    static void Tap(const std::string& objectName);
    static void PressEscape();
};
