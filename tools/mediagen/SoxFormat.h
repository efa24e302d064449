#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace MediaGen {

// The one output format for every clip: what the engine's clip reader accepts and the
// rate the game mixes at.
class SoxFormat {
public:
    static constexpr int Rate = 22050;
    // sox format options for the file that follows them.
    static std::vector<std::string> Arguments();
    // A number as sox reads it: shortest exact form, always with '.'.
    static std::string Number(double value);
    // Runs sox; a failure throws with what sox said.
    static void Run(const std::filesystem::path& sox, const std::vector<std::string>& args);
};

} // namespace MediaGen
