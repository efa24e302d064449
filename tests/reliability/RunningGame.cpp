/*
 * Boots the game inside the test process at a fixed time, advances it frame by frame without real
 * waiting, and filters its captured log by level and text.
 */
#include "RunningGame.h"

#include "engine/core/WallClock.h"
#include "platform/prefs/DateText.h"

RunningGame::RunningGame(const std::filesystem::path& store) : host(Options(store)) {
    // Set before Boot, so that start-up already sees this time and not the real one.
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    host.Boot();
}

RunningGame::~RunningGame() {
    Quit();
}

App::Options RunningGame::Options(const std::filesystem::path& store) {
    App::Options options;
    options.headless = true;
    options.prefs = store;
    options.content = ZANDOR_CONTENT_DIR;
    return options;
}

void RunningGame::Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame: at 16666667 ns a frame, one second is 59.9999988
    // frames, which would otherwise be cut to 59.
    const auto frames = static_cast<long>(seconds * 1e9 / static_cast<double>(host.FrameNanos()) + 0.5);
    for (long i = 0; i < frames; ++i)
        host.Frame();
}

void RunningGame::Quit() {
    // The destructor calls Quit as well, so after an explicit Quit the second call must do
    // nothing.
    if (!running) return;
    running = false;
    host.Shutdown();
}

std::vector<std::string> RunningGame::Containing(const std::vector<std::string>& lines,
                                                 const std::string& text) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

std::vector<std::string> RunningGame::ErrorsWith(const std::string& text) const {
    return Containing(log.Of(Engine::LogLevel::Error), text);
}

std::vector<std::string> RunningGame::InfosWith(const std::string& text) const {
    return Containing(log.Of(Engine::LogLevel::Info), text);
}
