#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace MediaGen {

// The command line of zandor_mediagen.
struct GeneratorOptions {
    std::filesystem::path outDir;
    std::filesystem::path stamps; // empty: every entry is generated
    std::filesystem::path cache;  // empty: nothing is shared with other build trees
    unsigned jobs = 0;            // 0: one per core
    std::filesystem::path font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string festival = "festival";
    std::string espeak = "espeak-ng";
    std::string sox = "sox";
    std::filesystem::path recordings = "/usr/share/tuxpaint/stamps";
    std::string rsvg = "rsvg-convert";
    std::vector<std::filesystem::path> pictures, voice, sounds, vectors;

    static const char* const Usage;
    // Throws std::invalid_argument naming the bad argument.
    static GeneratorOptions Parse(const std::vector<std::string>& args);
};

} // namespace MediaGen
