#pragma once
#include <filesystem>
#include <string>

namespace App {

// Draws the current frame to a PNG with the software renderer; no display needed.
class Screenshot {
public:
    static bool Write(const std::filesystem::path& png, std::string& error);
};

} // namespace App
