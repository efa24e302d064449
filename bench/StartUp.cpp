#include "XvfbServer.h"

#include "app/WindowHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game in a window on `display` and returns the seconds from starting its process
// to its first drawn frame of the main room (the line the window host writes then), or a
// negative number when that frame never came.
double StartOnce(const std::string& display, const fs::path& prefs) {
    fs::remove(prefs);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> args{ZANDOR_EXE, "--content", ZANDOR_CONTENT_DIR, "--prefs", prefs.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(fds[1], STDERR_FILENO);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) ::dup2(null, STDOUT_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    double seconds = -1;
    std::string line;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) break;
        char c;
        if (::read(fds[0], &c, 1) <= 0) break;
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line == App::WindowHost::RoomShownLine) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            seconds = took.count();
            break;
        }
        line.clear();
    }
    // SDL turns the signal into the window's closing, so the game ends in order.
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    return seconds;
}

// From starting the process to the first frame of the main room drawn in its window, the
// loading screen's settle time included.
void StartUpToMainRoom(benchmark::State& state) {
    XvfbServer server;
    std::string error;
    if (!server.Start(1280, 1024, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto prefs =
        fs::temp_directory_path() / ("zandor-bench-startup-" + std::to_string(::getpid()) + ".sqlite3");
    std::vector<double> runs;
    for (auto _ : state) {
        const double seconds = StartOnce(server.Display(), prefs);
        if (seconds < 0) {
            state.SkipWithError("the main room was never drawn");
            break;
        }
        state.SetIterationTime(seconds);
        runs.push_back(seconds * 1000);
    }
    fs::remove(prefs);
    std::sort(runs.begin(), runs.end());
    if (!runs.empty()) state.counters["median_ms"] = runs[runs.size() / 2];
}
BENCHMARK(StartUpToMainRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace
