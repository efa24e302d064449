/*
 * Runs an Xvfb process for its owner. Start looks the program up, forks and executes it, then
 * blocks on a pipe until the server writes its display number. Stop ends and reaps the child;
 * Start calls it first and after a failed wait, and the destructor calls it too, so one object
 * holds at most one server.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

std::string XvfbServer::Find() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path && *path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry traditionally means the current directory; it is not searched here.
        if (dir.empty()) continue;
        const auto candidate = std::filesystem::path(dir) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool XvfbServer::Installed() {
    return !Find().empty();
}

XvfbServer::~XvfbServer() {
    Stop();
}

bool XvfbServer::Start(int width, int height, std::string& error) {
    Stop();
    const std::string program = Find();
    if (program.empty()) {
        error = "Xvfb is not installed (Debian package xvfb)";
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // The child keeps only the write end, which the server writes its display number to.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{program, "-displayfd", fd,    "-screen", "0",
                                  screen,  "-nolisten",  "tcp", "-noreset"};
    // These pointers refer into args, which must not change before execv. Filling the list ahead
    // of the fork leaves the child no memory to allocate.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    // Clearing the close-on-exec flag keeps the descriptor named in -displayfd open across execv.
    // If execv fails, _exit skips the exit handlers copied from the parent.
    if (pid == 0) {
        ::fcntl(fds[1], F_SETFD, 0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The number comes once the server listens; a server that cannot start closes the pipe.
    std::string number, failure;
    // Reads a byte at a time, so "7" and a newline give ":7". The 20 s limit starts again for each
    // byte.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) {
            failure = "Xvfb did not say its display number within 20 s";
            break;
        }
        char c;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n <= 0) {
            failure = "Xvfb ended before it took connections";
            break;
        }
        if (c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (!failure.empty() || number.empty()) {
        error = failure.empty() ? "Xvfb gave no display number" : failure;
        Stop();
        return false;
    }
    display = ":" + number;
    return true;
}

void XvfbServer::Stop() {
    // With a pid of -1, kill would signal every process it is permitted to reach.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    display.clear();
}
