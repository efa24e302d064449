#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Floats as plain text with a point, whatever locale the C library runs under: the
// shortest digits that read back as exactly the same float, laid out in fixed or
// scientific form, whichever is shorter, fixed on a tie ("100", "55.3", "1e-07").
class FloatText {
public:
    // "inf", "-inf" and "nan" for values that are not finite.
    static std::string Shortest(float value);

    // The float a plain decimal number means: an optional minus sign, digits with at most
    // one point, an optional exponent. Nothing else is allowed around or inside it (no
    // plus sign in front, no spaces, no hexadecimal, no words for infinity or not-a-number),
    // and a number too large for a float is refused too.
    static std::optional<float> Read(std::string_view text);
};

} // namespace Engine
