/*
 * Registers a log sink on construction and removes it on destruction, keeping the lines in between
 * for a test to sort by level.
 */
#pragma once
#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        id = Engine::Log::AddSink(
            [this](Engine::LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    }
    ~LogCapture() { Engine::Log::RemoveSink(id); }
    // The sink holds this object's address and the destructor removes it by id, so a copy would
    // remove the same sink again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }
    // Warnings and errors, the lines a clean load must not write.
    std::vector<std::string> Problems() const {
        // All warnings come before all errors, whatever order they were written in.
        auto out = Of(Engine::LogLevel::Warning);
        for (auto& e : Of(Engine::LogLevel::Error))
            out.push_back(e);
        return out;
    }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines;

private:
    int id = 0;
};
