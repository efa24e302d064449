#include "engine/core/FloatText.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Engine {

namespace {

// The C library reads and writes numbers with the decimal point of its own locale, which
// the program may have set from the environment; text given to it or taken from it is
// turned to and from that point here.
char CDecimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && point[0] ? point[0] : '.';
}

// The C library's reading of plain text with a point; false when it stops short.
bool ReadWithC(std::string text, float& value) {
    const char point = CDecimalPoint();
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool Same(float a, float b) {
    return Bits(a) == Bits(b);
}

// Significant digits of a positive finite value and the exponent of the first one:
// value ~ d1.d2d3... * 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The value correctly rounded to `count` digits, and whether those read back as the value.
Digits Nearest(float value, int count, bool& readsBack) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    char* end = nullptr;
    readsBack = Same(std::strtof(text, &end), value);
    Digits d;
    const char* c = text;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') d.digits += *c;
    if (*c == 'e') d.exponent = std::atoi(c + 1);
    return d;
}

bool ReadsBack(const Digits& d, float value) {
    const std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    float read = 0;
    return ReadWithC(text, read) && Same(read, value);
}

// The digit string one unit of its last place up or down, the exponent moving with a carry
// or a borrow.
Digits Step(Digits d, int direction) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (direction > 0) {
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0')
            d.digits[i--] = '9';
        if (i < 0) return {};
        --d.digits[i];
        if (d.digits[0] == '0') { // below a power of ten the places are ten times finer
            d.digits.erase(d.digits.begin());
            d.digits += '9';
            --d.exponent;
        }
    }
    return d;
}

// The digits of `count` places that read back as the value, if any. The correctly rounded
// ones are the nearest and, on either side of the value, the gap to the next float is the
// same, so no others can, except at a power of two: the gap below it is half the gap above,
// and the neighbour above can read back where the nearest, below, does not.
std::optional<Digits> WithPlaces(float value, int count) {
    bool readsBack = false;
    Digits nearest = Nearest(value, count, readsBack);
    if (readsBack) return nearest;
    const bool powerOfTwo = (Bits(value) & 0x7FFFFFu) == 0;
    if (powerOfTwo)
        for (const Digits& neighbour : {Step(nearest, +1), Step(nearest, -1)})
            if (!neighbour.digits.empty() && ReadsBack(neighbour, value)) return neighbour;
    return std::nullopt;
}

// The fewest digits that read back as the value. Nine always do, and if some number of
// places does, every larger one does too, so the count is searched by halves.
Digits ShortestDigits(float value) {
    int low = 1, high = 9;
    std::optional<Digits> best;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (auto found = WithPlaces(value, middle)) {
            best = std::move(found);
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    if (best) return *best;
    bool readsBack = false;
    return Nearest(value, 9, readsBack);
}

std::string Layout(float value, const Digits& d) {
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int count = static_cast<int>(digits.size());
    const int exponent = d.exponent;

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    std::string fixed;
    if (exponent < 0)
        fixed = "0." + std::string(-exponent - 1, '0') + digits;
    else if (count <= exponent + 1) {
        // A whole number shows all its digits, exact, rather than zeros after the shortest
        // ones: just as long, and nearer.
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        fixed = whole;
    } else
        fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);

    return fixed.size() <= scientific.size() ? fixed : scientific;
}

} // namespace

std::string FloatText::Shortest(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const float magnitude = std::fabs(value);
    return sign + Layout(magnitude, ShortestDigits(magnitude));
}

std::optional<float> FloatText::Read(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    float value = 0;
    if (!ReadWithC(std::string(text), value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace Engine
