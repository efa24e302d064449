#pragma once
#include "engine/core/WallClock.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// A clock line's time: YYYY-MM-DDTHH:MM:SS±HH:MM.
std::optional<Engine::LocalDateTime> ParseClock(const std::string& text);

// One line of a scenario file, parsed.
struct ScenarioLine {
    enum class Kind { Wait, Frames, Tap, Down, Move, Up, Swipe, Key, Say, Partial, SpeechError, Clock, Focus, Restart,
                      Screenshot, Hear, Type, Until };
    // How long an until line waits for its event before the scenario fails.
    static constexpr double UntilLimitSeconds = 120;
    Kind kind;
    int lineNumber = 0;
    std::string text;          // NAME, TEXT, FILE, key name, clock text, an until line's event
    std::vector<double> numbers;
    bool flag = false;         // focus on/off
};

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(const std::string& file, int line, const std::string& problem)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem), line(line) {}
    const int line;
};

// A scenario: the lines a child's play is written as, for the headless runner.
class Scenario {
public:
    static Scenario Parse(const std::string& text, const std::string& fileName);
    static Scenario Load(const std::filesystem::path& file);

    // Whether a line plays a recording to the recogniser (hear).
    bool Hears() const;
    // A file a line names, relative to the scenario's folder unless it is absolute.
    std::filesystem::path Beside(const std::string& file) const;

    std::string fileName;
    std::vector<ScenarioLine> lines;
};

} // namespace App
