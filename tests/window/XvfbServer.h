#pragma once
#include <string>
#include <sys/types.h>

// A virtual X display of its own for one test or benchmark: Xvfb started on a free display
// number (it picks one and says which through -displayfd), and ended with its owner.
class XvfbServer {
public:
    // Whether Xvfb is installed (Debian package xvfb): found on the PATH.
    static bool Installed();

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server with one screen of the given size and waits until it takes
    // connections; false with the reason in `error`.
    bool Start(int width, int height, std::string& error);
    void Stop();

    // ":N", for DISPLAY.
    const std::string& Display() const { return display; }

private:
    static std::string Find();

    pid_t pid = -1;
    std::string display;
};
