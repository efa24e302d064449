#pragma once
#include <filesystem>

namespace MediaGen {

class PictureRenderer;

// What a job needs to make its outputs: where they go and the tools that make them.
struct Toolbox {
    std::filesystem::path outDir;
    std::filesystem::path espeak;
    std::filesystem::path sox;
    std::filesystem::path rsvg;
    const PictureRenderer* pictures = nullptr;
};

} // namespace MediaGen
