/*
 * Starts the executable with fork and exec, sends its two output streams to files and turns its
 * wait status into an Outcome. Wait and KillAfter both end in Collect, which marks the child as
 * reaped. The destructor kills and reaps a child that nobody waited for, so a failed test leaves
 * no process behind.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

GameProcess::GameProcess(std::vector<std::string> arguments, const std::filesystem::path& output,
                         const std::filesystem::path& errors) {
    // Everything the child needs is made before the fork: after it only async-signal-safe
    // calls are allowed.
    arguments.insert(arguments.begin(), ZANDOR_EXE);
    // These pointers refer into the strings of arguments, so that vector must not change between
    // here and the exec.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = output.string(), err = errors.string();

    pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start " + std::string(ZANDOR_EXE));
    if (pid == 0) {
        int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit code 126 means that the output files could not be set up, 127 that the executable
        // could not be started.
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

GameProcess::~GameProcess() {
    // Once reaped, the pid may belong to another process, so done must keep the kill from reaching
    // it.
    if (!done && pid > 0) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

GameProcess::Outcome GameProcess::Collect(int status) {
    done = true;
    Outcome outcome;
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exitCode = WEXITSTATUS(status);
    }
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return outcome;
}

GameProcess::Outcome GameProcess::KillAfter(std::chrono::microseconds delay) {
    // The one place a real delay belongs in these tests: it chooses the moment of the fault.
    std::this_thread::sleep_for(delay);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. A child that ended during the
    // sleep is reported with its own exit code.
    if (::waitpid(pid, &status, WNOHANG) == pid) return Collect(status);
    ::kill(pid, SIGKILL);
    // The child may still end by itself just before the signal; Wait then reports that exit and
    // killed stays false.
    return Wait();
}

GameProcess::Outcome GameProcess::Wait() {
    int status = 0;
    // A signal arriving here interrupts the wait without ending the child, so EINTR means wait
    // again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost the game process");
    return Collect(status);
}

std::vector<std::string> GameProcess::Headless(const std::filesystem::path& scenario,
                                               const std::filesystem::path& store,
                                               const std::filesystem::path& trace,
                                               std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--headless",   "--scenario",   scenario.string(),
                                       "--prefs",      store.string(), "--trace",
                                       trace.string(), "--content",    ZANDOR_CONTENT_DIR};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

GameProcess::Outcome GameProcess::Run(const std::filesystem::path& scenario,
                                      const std::filesystem::path& store, const std::filesystem::path& trace,
                                      const std::filesystem::path& errors) {
    GameProcess game(Headless(scenario, store, trace), "/dev/null", errors);
    return game.Wait();
}
