#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}
class ScriptedSpeechBackend;

// A world on the simulated clock over a throw-away content root, which holds a small audio
// database (channel 0 effects, 1 voice, 2 music that ignores the pause), the game's pet rates,
// the game's own splash scene and controller template, a main scene with the controller, the
// chat manager and the pet's needs, and one marker object in every room scene (the main room
// has the pet too). The test hears what the audio manager plays and stops and what the log
// says, and speaks to the pet through a scripted recogniser.
class SpineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/32 s: frame time adds up exactly, so the 180 s and 300 s marks land on a frame.
    static constexpr int64_t FrameNanos = 31'250'000;
    static constexpr double FrameSeconds = 1.0 / 32;

    static void Frames(int count);
    // Runs frames until that much more simulated time has passed.
    static void Run(double seconds);
    // Seconds of simulated time since the test began.
    static double Now();

    // The key goes down in one frame and up in the next, as the runner's "key escape" does.
    static void PressEscape();
    // The primary pointer goes down in one frame and up in the next.
    static void Touch();

    // A clip file in the content root ("Audio/Test/NAME"), loaded as the game loads clips.
    std::string WriteClip(const std::string& name, double seconds) const;
    void WriteText(const std::string& relativeFile, const std::string& text) const;
    // Places the game's own controller template as the main scene does.
    static Engine::GameObject* PlaceController();

    bool Logged(const std::string& text) const;
    // The simulated times at which a log line containing text was written.
    std::vector<double> LogTimes(const std::string& text) const;

    struct Heard {
        double at;
        std::string what; // "play 1 song" or "stop 1"
    };
    std::vector<Heard> heard;
    std::vector<std::string> heardNames() const;
    void ClearHeard() { heard.clear(); }

    std::vector<std::pair<double, std::string>> logLines;
    std::vector<std::pair<double, std::string>> scenes;

    std::filesystem::path root;
    std::shared_ptr<ScriptedSpeechBackend> speech;

private:
    int logSink = 0;
    int playedToken = 0;
    int stoppedToken = 0;
    int sceneToken = 0;
    void WriteAudioDatabase() const;
};
