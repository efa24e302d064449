#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace App {

// The command line: zandor [--headless] [--scenario FILE] [--trace OUT] [--prefs DB]
// [--seed N] [--content DIR] [--fps N] [--scene NAME] [--debug] [--fullscreen]
struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> prefs;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> content;
    int fps = 30;
    std::string scene = "Splash";
    bool debug = false;
    bool fullscreen = false;
    bool help = false;

    // Throws std::invalid_argument naming the bad option.
    static Options Parse(int argc, char** argv);
    static const char* Usage();
};

} // namespace App
