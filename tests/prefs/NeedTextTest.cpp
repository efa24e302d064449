/*
 * Checks the text form in which a need's float is saved. Format writes with the separator of a
 * number format, and Parse reads the text back, turning whatever is not one whole number into 0.
 * The tests pass the two formats below explicitly, or set the device's format when they leave that
 * argument out.
 */
#include "platform/prefs/NeedText.h"
#include "CommaLocale.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

const std::locale Point = std::locale::classic();
const std::locale Comma = CommaLocale();

TEST(NeedText, UsesTheDecimalSeparatorOfTheNumberFormat) {
    EXPECT_EQ(NeedText::Format(55.3f, Point), "55.3");
    EXPECT_EQ(NeedText::Format(55.3f, Comma), "55,3");
    EXPECT_EQ(NeedText::Format(100.0f, Comma), "100");
    EXPECT_EQ(NeedText::Format(0.0f, Comma), "0");
    EXPECT_EQ(NeedText::Parse("55,3", Comma), 55.3f);
    EXPECT_EQ(NeedText::Parse("55.3", Point), 55.3f);
}

TEST(NeedText, DefaultsToTheDeviceFormat) {
    // Puts the former device format back when the test ends, so later tests are not affected.
    DeviceNumberFormat comma(Comma);
    EXPECT_EQ(NeedText::Format(12.5f), "12,5");
    EXPECT_EQ(NeedText::Parse("12,5"), 12.5f);
}

// Every float a need can hold, sampled densely, reads back bit for bit in both formats.
TEST(NeedText, RoundTripsExactlyAcrossTheNeedRange) {
    // The bit patterns of positive floats rise with their values, so counting from 0 up to the
    // pattern of 100 walks the whole range. A step of 977 tries about 1.15 million values, with
    // tiny ones included.
    const auto top = std::bit_cast<std::uint32_t>(100.0f);
    for (std::uint32_t bits = 0; bits <= top; bits += 977) {
        float value = std::bit_cast<float>(bits);
        for (const auto* format : {&Point, &Comma}) {
            float back = NeedText::Parse(NeedText::Format(value, *format), *format);
            // Comparing bits is stricter than comparing values, which would take -0 for 0.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << NeedText::Format(value, *format);
        }
    }
    // Hand-picked values, some outside the need range: the smallest and largest positive floats
    // and a negative one.
    for (float value : {100.0f, 99.99999f, 33.333332f, 1e-7f, std::numeric_limits<float>::denorm_min(),
                        -12.75f, std::numeric_limits<float>::max()})
        EXPECT_EQ(NeedText::Parse(NeedText::Format(value, Comma), Comma), value);
}

// The whole text must be a number: "12abc" gives 0, not 12. Thousands separators are refused even
// in their own format, and a number too large for a float gives 0 rather than infinity. Outer
// spaces, a leading plus and a missing digit before the separator are accepted.
TEST(NeedText, TextThatIsNotANumberInThisFormatGivesZero) {
    struct Case {
        const char* text;
        const std::locale* format;
        float expected;
    };
    const Case cases[] = {
        {"", &Comma, 0},        {"   ", &Point, 0},        {"abc", &Point, 0},   {"12abc", &Point, 0},
        {"1.234,5", &Comma, 0}, {"1,234.5", &Point, 0},    {"1,2,3", &Comma, 0}, {"1..2", &Point, 0},
        {"nan", &Point, 0},     {"NaN", &Point, 0},        {"inf", &Point, 0},   {"Infinity", &Point, 0},
        {"1e999", &Point, 0},   {"--5", &Point, 0},        {"5e", &Point, 0},    {"++5", &Point, 0},
        {"0x1p3", &Point, 0},   {" 12,5 ", &Comma, 12.5f}, {"+7", &Point, 7},    {"-0,5", &Comma, -0.5f},
        {"1e2", &Point, 100},   {",5", &Comma, 0.5f},      {"-", &Point, 0},     {"e5", &Point, 0},
        {".", &Point, 0},       {"1 2", &Point, 0},        {"1e+", &Point, 0},   {"٫5", &Point, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeedText::Parse(c.text, *c.format), c.expected) << '"' << c.text << '"';
}

// A need saved with a point keeps its value on a device whose language writes a comma, and
// the other way round: the device's language can change between two runs.
TEST(NeedText, ReadsAPointAndACommaWhateverTheFormat) {
    for (const auto* format : {&Point, &Comma}) {
        EXPECT_EQ(NeedText::Parse("55.3", *format), 55.3f);
        EXPECT_EQ(NeedText::Parse("55,3", *format), 55.3f);
        EXPECT_EQ(NeedText::Parse("-0.25e1", *format), -2.5f);
    }
}

} // namespace
