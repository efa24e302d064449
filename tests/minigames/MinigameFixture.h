#pragma once
#include "GameRecorder.h"
#include "GameSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// The default pack on the simulated clock with an empty in-memory store, plus a few scenes
// of the tests' own (written into a linked copy of the pack). Frames are one fixed step
// (20 ms) long. A game can be loaded on its own, or reached through the main scene and the
// main room as a child does.
class MinigameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static constexpr int64_t FrameNanos = GameSandbox::FrameNanos;
    static constexpr double FrameSeconds = GameSandbox::FrameSeconds;

    // Loads the main scene and waits until the main room is open and settled.
    void Boot();
    // Loads a scene straight away, with nothing of the main scene around it.
    static void LoadAlone(const std::string& scene);
    static void Frames(int count);
    static void Run(double seconds);
    static double Now();
    static void Tap(const std::string& name);
    static void PressEscape();
    static Engine::GameObject* Find(const std::string& name);
    static std::string ActiveScene();

    // "play 1 correct", "stop 1", in order.
    std::vector<std::string> Heard() const;
    // "MaxLevelMinigameMemory 3": the saved-state writes, without the pet's needs.
    std::vector<std::string> Saved() const;
    // The scenes that finished loading, in order.
    std::vector<std::string> Scenes() const;
    // When the first sound with this text was heard (negative when none was).
    double HeardAt(const std::string& text) const;
    void ClearRecords();

    // Writes a scene of the tests' own into the pack.
    static void WriteScene(const std::string& name, const std::string& json);
    // Any file of the tests' own, by its path in the pack ("Templates/Tests/X.json").
    static void WriteContent(const std::string& path, const std::string& text);
    static std::string ReadContent(const std::string& path);

private:
    GameRecorder recorder;
    // The saved level of each game, as it is written.
    std::vector<GameRecorder::Record> saved;
    int prefsToken = 0;
};
