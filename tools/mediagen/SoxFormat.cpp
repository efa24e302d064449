#include "tools/mediagen/SoxFormat.h"

#include <charconv>

namespace MediaGen {

std::vector<std::string> SoxFormat::Arguments() {
    return {"-r", std::to_string(Rate), "-c", "1", "-b", "16", "-e", "signed-integer"};
}

std::string SoxFormat::Number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace MediaGen
