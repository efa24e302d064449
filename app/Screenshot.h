#pragma once
#include <filesystem>
#include <string>

namespace App {

// Draws the current frame to a PNG with the software renderer; no display needed.
class Screenshot {
public:
    static bool Write(const std::filesystem::path& png, std::string& error);
    // Lets go of the fonts and pictures drawing keeps between screenshots.
    static void Shutdown();
};

} // namespace App
