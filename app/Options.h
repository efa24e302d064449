#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace App {

// The command line: zandor [--headless] [--scenario FILE] [--trace OUT] [--prefs DB]
// [--seed N] [--content DIR] [--fps N] [--scene NAME] [--debug] [--fullscreen]
// [--speech auto|scripted|pocketsphinx|none]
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
    // Who hears the child: "scripted" (the scenario's say lines), "pocketsphinx" (the
    // recogniser: the microphone in a window, the scenario's hear lines headless), or "auto":
    // the recogniser in a window and for a scenario with hear lines, scripted otherwise;
    // "none" is a device without any recogniser, on which the child can only tap.
    std::string speech = "auto";
    bool help = false;

    // Throws std::invalid_argument naming the bad option.
    static Options Parse(int argc, char** argv);
    static const char* Usage();
};

} // namespace App
