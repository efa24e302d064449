#pragma once
#include "engine/core/WallClock.h"

#include <filesystem>
#include <string>

// A long stretch of play for the headless runner made of the pack's own scenarios (chats
// answered by voice, a won memory level, songs, standby, the need bars, time away, restarts),
// so that the game keeps saving all the while. Their clock lines are left out: one clock at
// the top keeps the child's calendar running forward from wherever the store left it.
class BusyPlay {
public:
    static std::string Body();
    // The scenario with the calendar starting at `at`.
    static void Write(const std::filesystem::path& file, const Engine::LocalDateTime& at,
                      const std::string& body);
    // A clock line's text for a moment, to the whole second.
    static std::string ClockText(const Engine::LocalDateTime& at);
};
