/*
 * Hands each line to the attached sinks, or to stderr when there are none and the log is not
 * quiet. One mutex guards the shared state, and no sink is called while it is held.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool quiet = false;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    bool quiet;
    {
        // The mutex is held only for the copy: it is not recursive, so a sink that adds or removes
        // sinks would otherwise deadlock. A sink removed meanwhile may still get this line.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        quiet = s.quiet;
    }
    if (sinks.empty()) {
        if (!quiet) {
            const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
            std::fprintf(stderr, "%s%s\n", tag, text.c_str());
        }
        return;
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so removing an old one cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

} // namespace Engine
