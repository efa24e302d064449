#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// A scenario of the content pack ("kitchen/full-meal.scn") run through the game's own
// executable, and the trace it wrote: "12.340 play 1 VOGoodJob" read as a time and an event.
class ScenarioTrace {
public:
    struct Line {
        double time;
        std::string event;
    };

    // `options` go to the executable after the scenario's own ("--scene", "DialogueDemo").
    // The run's folder is cleared away afterwards; when `picturesTo` is given, the
    // screenshots the scenario wrote there are first copied into it.
    explicit ScenarioTrace(const std::string& scenario, const std::vector<std::string>& options = {},
                           const std::filesystem::path& picturesTo = {});

    int exitCode = -1;
    std::vector<Line> lines;

    // The index of the first line at or after `from` whose event starts with `prefix`; adds a
    // test failure and returns the last index when there is none.
    size_t Find(const std::string& prefix, size_t from = 0) const;
    // The index of the last line before `before` whose event starts with `prefix`; adds a
    // test failure and returns 0 when there is none.
    size_t FindLast(const std::string& prefix, size_t before) const;
    bool Has(const std::string& prefix, size_t from = 0) const;
    int Count(const std::string& prefix, size_t from = 0, size_t to = SIZE_MAX) const;
    double TimeOf(size_t index) const { return lines.at(index).time; }
    const std::string& EventOf(size_t index) const { return lines.at(index).event; }
};
