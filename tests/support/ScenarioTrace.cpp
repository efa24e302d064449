/*
 * Runs one scenario in the game's executable as a child process and answers questions about the
 * trace it left. The constructor blocks until the run is over: it makes a private folder, runs the
 * command there, keeps the exit status, parses the trace and deletes the folder. The searches
 * afterwards work only on the lines held in memory, matching events by prefix.
 */
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

ScenarioTrace::ScenarioTrace(const std::string& scenario, const std::vector<std::string>& options,
                             const fs::path& picturesTo) {
    const fs::path file = fs::path(ZANDOR_CONTENT_DIR) / "scenarios" / scenario;
    const fs::path dir = fs::temp_directory_path() / ("zandor-scenario-" + std::to_string(getpid()) +
                                                      "-" + fs::path(scenario).stem().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Run inside its own folder, where the scenario's screenshots land and are cleared away.
    std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ZANDOR_EXE) +
                            "' --headless --scenario '" + file.string() + "' --prefs '" +
                            (dir / "prefs.db").string() + "' --trace '" + (dir / "trace.txt").string() + "'";
    for (const auto& option : options)
        cmd += " '" + option + "'";
    cmd += " > '" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    // Becomes -1 when the shell did not exit normally.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "trace.txt");
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line line;
        // The time ends at the first blank and the rest, inner spaces included, is the event:
        // "12.340 play 1 VOGoodJob" gives 12.34 and "play 1 VOGoodJob".
        words >> line.time;
        std::getline(words >> std::ws, line.event);
        lines.push_back(line);
    }
    if (!picturesTo.empty()) {
        fs::create_directories(picturesTo);
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), picturesTo / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
}

size_t ScenarioTrace::Find(const std::string& prefix, size_t from) const {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].event.starts_with(prefix)) return i;
    ADD_FAILURE() << "no \"" << prefix << "\" in the trace after line " << from;
    // ADD_FAILURE lets the test go on, so an index is still returned; for an empty trace it is 0,
    // on which TimeOf and EventOf throw.
    return lines.empty() ? 0 : lines.size() - 1;
}

size_t ScenarioTrace::FindLast(const std::string& prefix, size_t before) const {
    // The test comes before the decrement, so `before` itself is left out: 3 visits 2, 1 and 0,
    // and 0 visits nothing.
    for (size_t i = std::min(before, lines.size()); i-- > 0;)
        if (lines[i].event.starts_with(prefix)) return i;
    ADD_FAILURE() << "no \"" << prefix << "\" in the trace before line " << before;
    return 0;
}

bool ScenarioTrace::Has(const std::string& prefix, size_t from) const {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].event.starts_with(prefix)) return true;
    return false;
}

int ScenarioTrace::Count(const std::string& prefix, size_t from, size_t to) const {
    int n = 0;
    for (size_t i = from; i < to && i < lines.size(); ++i)
        n += lines[i].event.starts_with(prefix);
    return n;
}
