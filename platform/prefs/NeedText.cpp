/*
 * Turns a float into text and back through Engine::FloatText, which works with a point. Format
 * swaps that point for the locale's separator, and Parse turns an accepted separator back into a
 * point before reading. The overloads without a locale use the device's number format.
 */
#include "platform/prefs/NeedText.h"

#include "engine/app/NumberFormat.h"
#include "engine/core/FloatText.h"

#include <cmath>

namespace {

char DecimalPoint(const std::locale& numberFormat) {
    return std::use_facet<std::numpunct<char>>(numberFormat).decimal_point();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string NeedText::Format(float value) {
    return Format(value, Engine::NumberFormat::Device());
}

std::string NeedText::Format(float value, const std::locale& numberFormat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string text = Engine::FloatText::Shortest(value);
    const char point = DecimalPoint(numberFormat);
    for (char& c : text)
        if (c == '.') c = point;
    return text;
}

float NeedText::Parse(std::string_view text) {
    return Parse(text, Engine::NumberFormat::Device());
}

float NeedText::Parse(std::string_view text, const std::locale& numberFormat) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Checked after trimming, so blanks or a lone plus sign give 0 and padding does not count
    // towards the 64 characters.
    if (text.empty() || text.size() > 64) return 0.0f;

    // One separator at most, whichever of the accepted ones it is; a second one would be
    // a group separator, and grouped digits are not need text.
    const char point = DecimalPoint(numberFormat);
    std::string plain(text);
    int separators = 0;
    for (char& c : plain) {
        // All separators share one count: "0,75" becomes "0.75", while "1.234,5" reaches two and
        // gives 0.
        if (c == point || c == '.' || c == ',') {
            c = '.';
            ++separators;
        }
    }
    if (separators > 1) return 0.0f;
    return Engine::FloatText::Read(plain).value_or(0.0f);
}
