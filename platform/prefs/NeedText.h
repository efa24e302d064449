#pragma once
#include <locale>
#include <string>
#include <string_view>

// A need value as saved text: decimal digits with the decimal separator of the current
// number format (the global C++ locale, which the application sets from the device's
// locale). The digits are the shortest that read back as exactly the same float.
class NeedText {
public:
    static std::string Format(float value, const std::locale& numberFormat = std::locale());

    // The value the text holds in that number format; 0 for empty text, for text that is
    // not a plain decimal number in that format (group separators included) and for
    // numbers that are not finite or do not fit a float.
    static float Parse(std::string_view text, const std::locale& numberFormat = std::locale());
};
