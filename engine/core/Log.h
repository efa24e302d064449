#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The one log of the process. Sinks (stderr, the trace, the on-screen console) are
// attached by the host; with no sink attached, lines go to stderr.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Returns an id that RemoveSink accepts.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether the default stderr sink is used while no other sink is attached.
    static void SetQuiet(bool quiet);
};

} // namespace Engine
