#pragma once
#include "app/Options.h"
#include "engine/backends/null/SimulatedClock.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class ClockedAudioInput;
class PocketSphinxBackend;
class ScriptedSpeechBackend;

namespace Engine::Sdl {
class SdlMicrophone;
}

namespace App {

// Starts, runs and stops the application on a clock the caller drives: the headless
// runner steps it frame by frame; the window backend steps it in real time.
class GameHost {
public:
    // Where the recogniser hears from, when the options choose it: the microphone (a game
    // played in real time) or the scenario's hear lines (the headless runner).
    enum class Hearing { Microphone, Scenario };

    explicit GameHost(const Options& options, Hearing hearing = Hearing::Microphone);
    ~GameHost();

    // A fresh start of the application, as when the child opens it.
    void Boot();
    // An orderly quit: components hear it, the saved state is written out.
    void Shutdown();
    void Restart();
    void Frame();
    bool QuitRequested() const;
    int64_t FrameNanos() const { return clock.FrameNanos(); }
    ScriptedSpeechBackend& Speech() { return *speech; }
    // The recogniser, when the child is heard through it rather than the scripted backend.
    PocketSphinxBackend* Recogniser() { return recogniser.get(); }
    // The sound the scenario's hear lines play, when the recogniser hears the scenario.
    ClockedAudioInput* ScenarioAudio() { return scenarioAudio; }
    const std::filesystem::path& ContentRoot() const { return contentRoot; }
    const std::filesystem::path& PrefsPath() const { return prefsPath; }

    // The content pack beside the executable (build tree or installed tree).
    static std::filesystem::path FindContent();

private:
    void MakeRecogniser(Hearing hearing);

    Options options;
    Engine::Null::SimulatedClock clock;
    std::filesystem::path contentRoot;
    std::filesystem::path prefsPath;
    std::shared_ptr<ScriptedSpeechBackend> speech;
    // Declared before the recogniser that captures from it, so that it outlives it.
    std::unique_ptr<Engine::Sdl::SdlMicrophone> microphone;
    std::shared_ptr<PocketSphinxBackend> recogniser;
    ClockedAudioInput* scenarioAudio = nullptr; // owned by the recogniser
    bool running = false;
};

} // namespace App
