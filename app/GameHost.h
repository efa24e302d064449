#pragma once
#include "app/Options.h"
#include "engine/backends/null/SimulatedClock.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class ScriptedSpeechBackend;

namespace App {

// Starts, runs and stops the application on a clock the caller drives: the headless
// runner steps it frame by frame; the window backend steps it in real time.
class GameHost {
public:
    explicit GameHost(const Options& options);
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
    const std::filesystem::path& ContentRoot() const { return contentRoot; }
    const std::filesystem::path& PrefsPath() const { return prefsPath; }

    // The content pack beside the executable (build tree or installed tree).
    static std::filesystem::path FindContent();

private:
    Options options;
    Engine::Null::SimulatedClock clock;
    std::filesystem::path contentRoot;
    std::filesystem::path prefsPath;
    std::shared_ptr<ScriptedSpeechBackend> speech;
    bool running = false;
};

} // namespace App
