#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A trace the headless runner wrote: one event a line, "T EVENT ARGS".
class TraceLog {
public:
    struct Line {
        double time = 0;
        std::string event;
        std::string args;
    };

    static TraceLog Load(const std::filesystem::path& file);

    const std::vector<Line>& Lines() const { return lines; }
    // The lines of one event whose arguments contain a text.
    std::vector<Line> Find(const std::string& event, const std::string& containing = "") const;

    // The first complete save of the needs: the need texts in key order and the time stamp,
    // each as the trace shows it.
    struct NeedsSave {
        std::vector<std::string> needs;
        std::string savedAt;
    };
    std::optional<NeedsSave> FirstNeedsSave() const;
    // Every value written under a key, in order.
    std::vector<std::string> Written(const std::string& key) const;

    // An award as the child hears it (the experience, daily-reward or daily-quest sound) and
    // the experience total written in the same frame after it, if any.
    struct Award {
        double time = 0;
        std::string sound;
        std::optional<float> total;
    };
    std::vector<Award> Awards() const;
    // The time of the last line, or 0 for an empty trace.
    double End() const { return lines.empty() ? 0 : lines.back().time; }

private:
    std::vector<Line> lines;
};
