/*
 * Runs an external program to its end and returns its exit code with what it printed, standard
 * output and standard error together in one string. The child gets an empty input, and its pipe is
 * drained before it is waited for. A program that starts and then fails is reported through
 * exitCode; one that cannot be started throws.
 */
#include "tools/mediagen/ProcessRunner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace MediaGen {

namespace {
// LANG and the LC_ variables are replaced by one fixed UTF-8 locale, so the caller's language
// settings do not change how the tools behave.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG=", 5) != 0) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged while in use; the
// null ends the list as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions;
};
} // namespace

ProcessResult ProcessRunner::Run(const std::filesystem::path& program, const std::vector<std::string>& args) {
    // Close-on-exec on both ends: another thread spawning at the same moment must not
    // inherit our write end, or we would wait for an end of file that never comes.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    FileActions fa;
    posix_spawn_file_actions_addopen(&fa.actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicates do not inherit close-on-exec, so the child keeps 1 and 2 while the pipe's
    // original ends close.
    posix_spawn_file_actions_adddup2(&fa.actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa.actions, fds[1], 2);

    std::vector<std::string> argv{program.filename().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto env = ChildEnvironment();
    auto argvPointers = Pointers(argv);
    auto envPointers = Pointers(env);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &fa.actions, nullptr, argvPointers.data(), envPointers.data());
    // While the parent held this write end, the read loop below would never reach end of file.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(spawned));
    }

    ProcessResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    // Waiting before draining could hang: a child blocks once the pipe is full.
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal follows the shell's convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace MediaGen
