/*
 * Splits marked-up text into styled runs in one pass from left to right. A stack of open tags
 * keeps the complete style inside each one, so opening a tag copies the current style with one
 * change and closing it simply pops back to the style before. Text between tags takes the style on
 * top of the stack, and a tag that is not understood is emitted like ordinary text. Plain joins
 * the runs of the same parse, so both agree on what counts as markup.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace Engine {

namespace {

std::optional<Color> ParseColor(std::string_view value) {
    // The transparent comparator lets find take a string_view without building a string. Names
    // match in lower case only.
    static const std::map<std::string, std::string, std::less<>> Named{
        {"aqua", "#00ffff"},  {"black", "#000000"},   {"blue", "#0000ff"},   {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},  {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},  {"gray", "#808080"},    {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"}, {"navy", "#000080"},   {"olive", "#808000"},
        {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#ff0000"},    {"silver", "#c0c0c0"},
        {"teal", "#008080"},  {"white", "#ffffff"},   {"yellow", "#ffff00"}};
    std::string hex(value);
    if (auto it = Named.find(value); it != Named.end()) hex = it->second;
    // Seven characters are a hash and three pairs of digits; nine add a pair for alpha.
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    // Alpha starts opaque because a seven-character value leaves the fourth conversion unfilled. A
    // last pair of 80 gives 128 / 255, about 0.5.
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The digits are checked beforehand because sscanf's hex conversion would also accept leading
    // blanks and signs.
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return std::nullopt;
    int n = std::sscanf(hex.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
    if (n < 3) return std::nullopt;
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

std::optional<int> ParseSize(std::string_view value) {
    // At most four digits keeps n at 9999 or below, so the sum cannot overflow.
    if (value.empty() || value.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Zero is refused like any malformed size, which leaves the tag in the text as written.
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

struct OpenTag {
    std::string name;
    TextRun style; // the style inside the tag
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    auto style = [&]() -> TextRun { return open.empty() ? TextRun{} : open.back().style; };
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun s = style();
        // Extending the last run when the style is unchanged keeps runs maximal: an a, an empty
        // bold pair and a c give the single run "ac".
        if (!runs.empty() && runs.back().bold == s.bold && runs.back().italic == s.italic &&
            runs.back().color == s.color && runs.back().size == s.size) {
            runs.back().text += piece;
            return;
        }
        s.text = std::string(piece);
        runs.push_back(std::move(s));
    };

    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, lt - i));
        size_t gt = text.find('>', lt);
        // With no closing bracket left, nothing further can be a tag, so the rest is emitted
        // whole.
        if (gt == std::string_view::npos) {
            emit(text.substr(lt));
            break;
        }
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool understood = false;
        if (!tag.empty() && tag[0] == '/') {
            // Only the top of the stack can be closed. If bold then italic are open, an end tag
            // for bold is emitted as text and both stay open.
            if (!open.empty() && open.back().name == tag.substr(1)) {
                open.pop_back();
                understood = true;
            }
        } else {
            size_t eq = tag.find('=');
            std::string_view name = tag.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
            TextRun s = style();
            // A bold or italic tag carrying a value is not understood, so it changes no style.
            if ((name == "b" || name == "i") && eq == std::string_view::npos) {
                (name == "b" ? s.bold : s.italic) = true;
                understood = true;
            } else if (name == "color") {
                if (auto c = ParseColor(value)) {
                    s.color = c;
                    understood = true;
                }
            } else if (name == "size") {
                if (auto n = ParseSize(value)) {
                    s.size = n;
                    understood = true;
                }
            }
            // Only understood tags are pushed; a colour that fails to parse therefore leaves its
            // end tag unmatched by it.
            if (understood) open.push_back({std::string(name), s});
        }
        if (!understood) emit(text.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return runs;
}

std::string RichText::Plain(std::string_view text) {
    std::string out;
    for (auto& run : Parse(text)) out += run.text;
    return out;
}

} // namespace Engine
