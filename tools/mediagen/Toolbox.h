#pragma once
#include <filesystem>

namespace MediaGen {

class PictureRenderer;

// What a job needs to make its outputs: where they go and the tools that make them.
struct Toolbox {
    std::filesystem::path outDir;
    std::filesystem::path festival;
    std::filesystem::path text2wave; // festival's script that says a text file into a WAV file
    std::filesystem::path espeak;
    std::filesystem::path sox;
    std::filesystem::path recordings; // the Tux Paint stamps' folder, for recorded sounds
    std::filesystem::path rsvg;
    const PictureRenderer* pictures = nullptr;
};

} // namespace MediaGen
