#pragma once
#include <filesystem>
#include <string>

namespace MediaGen {

// One meaningful line of a manifest, with where it came from so that every later
// complaint about it can name the file and line.
struct ManifestLine {
    std::filesystem::path file;
    int number = 0;
    std::string text;
};

} // namespace MediaGen
