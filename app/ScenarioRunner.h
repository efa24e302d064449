#pragma once
#include "app/GameHost.h"
#include "app/Scenario.h"
#include "app/Trace.h"

#include <filesystem>
#include <functional>

namespace App {

// Plays a scenario against the application on the simulated clock.
class ScenarioRunner {
public:
    using ScreenshotWriter = std::function<bool(const std::filesystem::path&, std::string& error)>;

    ScenarioRunner(GameHost& host, Trace& trace, ScreenshotWriter screenshot);
    // Runs every line; throws ScenarioError naming the line that cannot be carried out.
    void Run(const Scenario& scenario);

private:
    void Execute(const Scenario& scenario, const ScenarioLine& line);
    void Frames(long long n);
    void RunFor(double seconds);
    bool Quit() const;

    GameHost& host;
    Trace& trace;
    ScreenshotWriter screenshot;
    bool quitTraced = false;
};

} // namespace App
