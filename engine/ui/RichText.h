#pragma once
#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text painted in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color{}; // none: the label's colour
    std::optional<int> size{};    // none: the label's font size
    bool operator==(const TextRun&) const = default;
};

// Reads the markup of rich labels: <b>, <i>, <color=#RRGGBB[AA]> or <color=red>,
// <size=N>, each closed by its own end tag. Anything else in angle brackets, and an end
// tag that does not close the innermost open tag, is shown as written, so a stray "<"
// in a line never swallows text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its markup.
    static std::string Plain(std::string_view text);
};

} // namespace Engine
