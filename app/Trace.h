#pragma once
#include <ostream>
#include <string>

namespace App {

// What a child would see and hear, one line per event: "T EVENT ARGS", T in simulated
// seconds since the run began, three decimals.
class Trace {
public:
    explicit Trace(std::ostream& out);
    // Subscribes to the engine's and the game's events; once per process.
    void Attach();
    void Line(const std::string& event, const std::string& args = {});
    // Seconds of earlier runs of the application (before a restart).
    void SetTimeOffset(double seconds) { timeOffset = seconds; }
    double Now() const;
    // From now on, notes whether a line's "EVENT ARGS" begins with `prefix`.
    void Watch(std::string prefix);
    bool Seen() const { return seen; }

private:
    std::ostream& out;
    double timeOffset = 0;
    bool attached = false;
    std::string watched;
    bool seen = false;
};

} // namespace App
