#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// The real zandor executable run as a child process: arguments passed as they are (no
// shell between), standard output and error into files, and the child stopped the hard
// way when a test wants to see what a sudden end leaves behind.
class GameProcess {
public:
    struct Outcome {
        bool exited = false; // ran to its own end
        int exitCode = -1;   // when it exited
        bool killed = false; // ended by the test's SIGKILL
    };

    GameProcess(std::vector<std::string> arguments, const std::filesystem::path& output,
                const std::filesystem::path& errors);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Lets the child run for the given real time, then kills it with SIGKILL unless it has
    // ended already.
    Outcome KillAfter(std::chrono::microseconds delay);
    Outcome Wait();

    // `zandor --headless --scenario SCENARIO --prefs STORE --trace TRACE [extra...]`.
    static std::vector<std::string> Headless(const std::filesystem::path& scenario,
                                             const std::filesystem::path& store,
                                             const std::filesystem::path& trace,
                                             std::vector<std::string> extra = {});
    // Runs one headless scenario to its end.
    static Outcome Run(const std::filesystem::path& scenario, const std::filesystem::path& store,
                       const std::filesystem::path& trace, const std::filesystem::path& errors);

private:
    Outcome Collect(int status);

    pid_t pid = -1;
    bool done = false;
};
