#pragma once
#include <locale>
#include <string>
#include <string_view>

// A need value as saved text: decimal digits with the decimal separator of the device's
// number format (NumberFormat::Device(), taken from the environment at start). The digits
// are the shortest that read back as exactly the same float.
class NeedText {
public:
    static std::string Format(float value);
    static std::string Format(float value, const std::locale& numberFormat);

    // The value the text holds; 0 for empty text, for text that is not a plain decimal
    // number (group separators included) and for numbers that are not finite or do not fit
    // a float. The format's own separator is read, and so are a point and a comma: text
    // saved before the device's language changed, or by a build that wrote points only,
    // keeps its value.
    static float Parse(std::string_view text);
    static float Parse(std::string_view text, const std::locale& numberFormat);
};
