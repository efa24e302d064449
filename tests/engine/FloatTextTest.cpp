#include "engine/core/FloatText.h"

#include "GeneratedLocale.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using Engine::FloatText;

namespace {

TEST(FloatText, WritesTheShortestDigitsInTheShorterLayout) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f, "100"},
        {55.3f, "55.3"},
        {-12.75f, "-12.75"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},
        {1000.0f, "1000"},           // fixed is shorter than 1e+03
        {1e6f, "1e+06"},             // scientific is shorter than 1000000
        {123456792.0f, "123456792"}, // a whole number shows its exact digits
        {16777216.0f, "16777216"},
        {1e-7f, "1e-07"},
        {0.001f, "0.001"}, // as long as 1e-03: fixed
        {0.0001f, "1e-04"},
        {0.00024414062f, "0.00024414062"}, // a power of two, exactly halfway: the even digit
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText::Shortest(c.value), c.text) << c.text;
}

// Where the standard library can write floats itself, its shortest form is the reference:
// every float read back from the text is the same float, and the text is the same too.
TEST(FloatText, AgreesWithTheStandardLibrarysShortestForm) {
#if defined(__cpp_lib_to_chars)
    auto check = [](float value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string expected(buffer, result.ptr);
        const std::string text = FloatText::Shortest(value);
        ASSERT_EQ(text, expected) << std::bit_cast<std::uint32_t>(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*FloatText::Read(text)), std::bit_cast<std::uint32_t>(value))
            << text;
    };
    for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 40009) {
        check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        check(-std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    // Powers of two and their neighbours: the gap below is half the gap above.
    for (int exponent = -149; exponent < 128; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        check(power);
        check(std::nextafter(power, 0.0f));
        check(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
#else
    GTEST_SKIP() << "this standard library cannot write floats itself";
#endif
}

TEST(FloatText, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"55.3", 55.3f},       {"-0.5", -0.5f},       {".5", 0.5f},           {"5.", 5.0f},
        {"1e2", 100.0f},       {"1E-2", 0.01f},       {"2e+1", 20.0f},        {"1e-45", 1e-45f},
        {"", std::nullopt},    {"-", std::nullopt},   {".", std::nullopt},    {"+5", std::nullopt},
        {" 5", std::nullopt},  {"5 ", std::nullopt},  {"5e", std::nullopt},   {"e5", std::nullopt},
        {"1e+", std::nullopt}, {"--5", std::nullopt}, {"5,5", std::nullopt},  {"0x1p3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e39", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText::Read(c.text), c.value) << '"' << c.text << '"';
}

// The C library reads and writes numbers with its own locale's decimal point; text in
// and out keeps its point when a program has set that locale to one with a comma.
TEST(FloatText, KeepsItsPointUnderACommaLocale) {
    std::string error;
    const auto folder = GeneratedLocale::Folder(error);
    ASSERT_TRUE(error.empty()) << error;
    const char* before = std::getenv("LOCPATH");
    const std::string previousPath = before ? before : "";
    const std::string previousLocale = std::setlocale(LC_NUMERIC, nullptr);
    setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, GeneratedLocale::Name), nullptr);
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));

    EXPECT_EQ(FloatText::Shortest(55.3f), "55.3");
    EXPECT_EQ(FloatText::Shortest(0.00024414062f), "0.00024414062");
    EXPECT_EQ(FloatText::Read("55.3"), 55.3f);
    EXPECT_EQ(FloatText::Read("55,3"), std::nullopt);

    std::setlocale(LC_NUMERIC, previousLocale.c_str());
    if (before)
        setenv("LOCPATH", previousPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace
