/*
 * Supplies the sox options, number text and error handling that the sound jobs share, so their
 * clips come out in one format.
 */
#include "tools/mediagen/SoxFormat.h"

#include "tools/mediagen/ProcessRunner.h"

#include <charconv>
#include <stdexcept>

namespace MediaGen {

std::vector<std::string> SoxFormat::Arguments() {
    return {"-r", std::to_string(Rate), "-c", "1", "-b", "16", "-e", "signed-integer"};
}

std::string SoxFormat::Number(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. 440.0
    // gives "440", 0.5 gives "0.5".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void SoxFormat::Run(const std::filesystem::path& sox, const std::vector<std::string>& args) {
    const auto result = ProcessRunner::Run(sox, args);
    if (result.exitCode != 0)
        throw std::runtime_error("sox failed (exit " + std::to_string(result.exitCode) +
                                 "): " + result.output);
}

} // namespace MediaGen
