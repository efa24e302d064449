/*
 * Translates between keys and their names through one table indexed by the KeyCode value, searched
 * for parsing and indexed directly for naming.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {
// Has to follow the order of the enum, as the position is the key's value.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> Names{
    "none", "escape", "return", "space", "backspace", "tab", "left", "right", "up", "down",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    std::string key = Lower(name);
    if (key == "enter") key = "return";
    if (key == "back") key = "escape";
    // Starts after "none", so that name parses to no key.
    for (size_t i = 1; i < Names.size(); ++i)
        if (key == Names[i]) return static_cast<KeyCode>(i);
    return std::nullopt;
}

const char* KeyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < Names.size() ? Names[i] : "none";
}

} // namespace Engine
