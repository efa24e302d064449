#pragma once
#include "../content/LogCapture.h"

#include "app/GameHost.h"

#include <filesystem>
#include <string>
#include <vector>

// The whole game in this process, headless on the simulated clock, on a given store file
// and the built content pack, with its log collected.
class RunningGame {
public:
    explicit RunningGame(const std::filesystem::path& store);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void Play(double seconds);
    // An orderly quit, as when the child closes the game.
    void Quit();

    std::vector<std::string> Errors() const { return log.Of(Engine::LogLevel::Error); }
    std::vector<std::string> Infos() const { return log.Of(Engine::LogLevel::Info); }
    // Error lines that contain a text.
    std::vector<std::string> ErrorsWith(const std::string& text) const;
    std::vector<std::string> InfosWith(const std::string& text) const;

private:
    static App::Options Options(const std::filesystem::path& store);
    static std::vector<std::string> Containing(const std::vector<std::string>& lines,
                                               const std::string& text);

    LogCapture log;
    App::GameHost host;
    bool running = true;
};
