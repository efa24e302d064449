#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace MediaGen {

class Utf8 {
public:
    // The code points of text, or nothing when it is not well-formed UTF-8 (overlong
    // forms, surrogates and truncated sequences included).
    static std::optional<std::u32string> Decode(std::string_view text);
};

} // namespace MediaGen
