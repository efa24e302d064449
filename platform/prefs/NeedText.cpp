#include "platform/prefs/NeedText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

char DecimalPoint(const std::locale& numberFormat) {
    return std::use_facet<std::numpunct<char>>(numberFormat).decimal_point();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string NeedText::Format(float value, const std::locale& numberFormat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    char point = DecimalPoint(numberFormat);
    for (char& c : text)
        if (c == '.') c = point;
    return text;
}

float NeedText::Parse(std::string_view text, const std::locale& numberFormat) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Only digits, one sign, the separator and an exponent make a number here; this
    // also keeps out the words for infinity and not-a-number that from_chars accepts.
    if (text.empty() || text.size() > 64 || text.front() == '+') return 0.0f;

    char point = DecimalPoint(numberFormat);
    std::string plain(text);
    for (char& c : plain) {
        if (c == point)
            c = '.';
        else if (c == '.')
            return 0.0f; // a point that is not this format's separator
        else if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return 0.0f;
    }

    float value = 0.0f;
    auto result =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return 0.0f;
    return value;
}
