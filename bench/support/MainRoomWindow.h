#pragma once

#include "XvfbServer.h"

#include "app/WindowHost.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The game in a window on a virtual X display of its own (Xvfb draws in memory, as a display
// without a graphics card would), with its own saved state and the scripted recogniser,
// settled in the main room: what the window benchmarks measure.
class MainRoomWindow {
public:
    // `name` tells the saved state's file apart; without vsync a frame takes its own time,
    // not the display's refresh it would wait for.
    MainRoomWindow(const std::string& name, bool vsync);
    ~MainRoomWindow();
    MainRoomWindow(const MainRoomWindow&) = delete;
    MainRoomWindow& operator=(const MainRoomWindow&) = delete;

    // Opens the window and runs `seconds` of start-up, the loading screen and the greeting's
    // first seconds in real time at the game's own pace, calling `afterStep` after each
    // frame. False with the reason when no window opened or the main room is not up.
    bool Open(double seconds, const std::function<void()>& afterStep, std::string& error);
    App::WindowHost& Host() { return *host; }

private:
    XvfbServer server;
    std::filesystem::path prefs;
    std::unique_ptr<App::WindowHost> host;
};
