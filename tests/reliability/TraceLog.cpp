/*
 * Reads a trace into memory and answers questions about it by scanning its lines in file order.
 * Load splits each line into time, event and the remaining text, and the queries return copies
 * taken from those lines. A stored value is recognised by its key and a space at the very start of
 * the arguments.
 */
#include "TraceLog.h"

#include "SavedState.h"

#include "Constants/PlayerPrefsConstants.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

TraceLog TraceLog::Load(const std::filesystem::path& file) {
    TraceLog log;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        Line line;
        // A line without a leading number and an event name, such as a blank one, is skipped.
        if (!(words >> line.time >> line.event)) continue;
        std::getline(words >> std::ws, line.args);
        log.lines.push_back(std::move(line));
    }
    return log;
}

std::vector<TraceLog::Line> TraceLog::Find(const std::string& event, const std::string& containing) const {
    std::vector<Line> found;
    for (const auto& line : lines)
        if (line.event == event && line.args.find(containing) != std::string::npos) found.push_back(line);
    return found;
}

// For the key "Level", "Level 3" gives "3", while "LevelUp 3" does not match.
std::vector<std::string> TraceLog::Written(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& line : lines)
        if (line.event == "prefs" && line.args.rfind(key + " ", 0) == 0)
            values.push_back(line.args.substr(key.size() + 1));
    return values;
}

std::vector<TraceLog::Award> TraceLog::Awards() const {
    static const std::vector<std::string> sounds{"0 level_up", "0 daily_reward", "0 daily_quest"};
    const std::string level = std::string(PlayerPrefsConstants::PlayerLevel) + " ";
    std::vector<Award> awards;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.event != "play" || std::find(sounds.begin(), sounds.end(), line.args) == sounds.end()) continue;
        Award award{line.time, line.args, std::nullopt};
        // The scan runs on to the end of the frame, so the last total written in it wins.
        for (size_t j = i + 1; j < lines.size() && lines[j].time == line.time; ++j)
            if (lines[j].event == "prefs" && lines[j].args.rfind(level, 0) == 0)
                award.total = std::strtof(lines[j].args.c_str() + level.size(), nullptr);
        awards.push_back(award);
    }
    return awards;
}

std::optional<TraceLog::NeedsSave> TraceLog::FirstNeedsSave() const {
    const auto& keys = SavedState::NeedKeys();
    for (size_t i = 0; i + keys.size() < lines.size(); ++i) {
        NeedsSave save;
        for (size_t k = 0; k < keys.size(); ++k) {
            const auto& line = lines[i + k];
            if (line.event != "prefs" || line.args.rfind(keys[k] + " ", 0) != 0) break;
            save.needs.push_back(line.args.substr(keys[k].size() + 1));
        }
        // An early break leaves too few needs; the search resumes one line further on.
        if (save.needs.size() != keys.size()) continue;
        const auto& stamp = lines[i + keys.size()];
        const std::string prefix = std::string(PlayerPrefsConstants::TimeUpdatedStatus) + " ";
        if (stamp.event != "prefs" || stamp.args.rfind(prefix, 0) != 0) continue;
        save.savedAt = stamp.args.substr(prefix.size());
        return save;
    }
    return std::nullopt;
}
