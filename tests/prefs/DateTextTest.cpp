#include "platform/prefs/DateText.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace {

using Engine::LocalDateTime;
constexpr std::int64_t TicksPerSecond = LocalDateTime::TicksPerSecond;

// The instant of a UTC calendar time, plus a number of 100 ns ticks.
std::int64_t UtcTicks(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
    using namespace std::chrono;
    auto date = sys_days{year{y} / month{mo} / day{d}};
    return (date.time_since_epoch() / seconds{1} + h * 3600 + mi * 60 + s) * TicksPerSecond + ticks;
}

LocalDateTime At(std::int64_t utcTicks, int offsetMinutes) {
    LocalDateTime t;
    t.utcTicks = utcTicks;
    t.offsetMinutes = offsetMinutes;
    return t;
}

// Switches the process's time zone for one test. POSIX rules, so no zone database is needed.
class TimeZone {
public:
    explicit TimeZone(const char* rule) {
        if (const char* tz = std::getenv("TZ")) previous = tz;
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (previous)
            ::setenv("TZ", previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous;
};

constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* Newfoundland = "NST3:30NDT,M3.2.0,M11.1.0";
constexpr const char* Kolkata = "IST-5:30";

TEST(DateText, WritesTheExactJsonForm) {
    struct Case {
        std::int64_t utcTicks;
        int offset;
        const char* text;
    };
    const Case cases[] = {
        {UtcTicks(2024, 5, 1, 12, 3, 7, 1234567), 120, R"("2024-05-01T14:03:07.1234567+02:00")"},
        {UtcTicks(2024, 5, 1, 12, 3, 7, 2500000), 120, R"("2024-05-01T14:03:07.25+02:00")"},
        {UtcTicks(2024, 5, 1, 12, 3, 7, 1), 120, R"("2024-05-01T14:03:07.0000001+02:00")"},
        {UtcTicks(2024, 5, 1, 12, 3, 7), 120, R"("2024-05-01T14:03:07+02:00")"},
        {UtcTicks(2024, 5, 1, 12, 3, 7), 0, R"("2024-05-01T12:03:07+00:00")"},
        {UtcTicks(2024, 7, 1, 2, 0, 0, 5000000), -150, R"("2024-06-30T23:30:00.5-02:30")"},
        {UtcTicks(2024, 1, 1, 1, 0, 0), -300, R"("2023-12-31T20:00:00-05:00")"},
        {UtcTicks(2024, 2, 28, 20, 0, 0), 330, R"("2024-02-29T01:30:00+05:30")"},
        {UtcTicks(1969, 12, 31, 23, 59, 59, 9999999), 0, R"("1969-12-31T23:59:59.9999999+00:00")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText::Format(At(c.utcTicks, c.offset)), c.text);
        auto back = DateText::Parse(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->utcTicks, c.utcTicks) << c.text;
        EXPECT_EQ(back->offsetMinutes, c.offset) << c.text;
    }
}

TEST(DateText, ReadsOtherSpellingsOfTheSameJsonString) {
    auto expected = UtcTicks(2024, 5, 1, 12, 3, 7, 2500000);
    for (const char* text : {" \"2024-05-01T14:03:07.2500000+02:00\"\n",
                             R"("2024-05-01T14:03:07.25\u002B02:00")", R"("2024-05-01T12:03:07.25Z")"}) {
        auto back = DateText::Parse(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->utcTicks, expected) << text;
    }
}

TEST(DateText, ADateWrittenInOneZoneIsTheSameInstantInAnother) {
    const std::int64_t instants[] = {
        UtcTicks(2024, 5, 1, 12, 3, 7, 1234567), // summer in both northern zones
        UtcTicks(2024, 1, 15, 23, 30, 0),        // winter, and a different calendar day in Kolkata
        UtcTicks(2024, 3, 31, 1, 0, 0),          // the moment Central Europe springs forward
    };
    for (auto instant : instants) {
        std::string text;
        {
            TimeZone zone(CentralEurope);
            text = DateText::Format(At(instant, Engine::WallClock::SystemOffsetMinutes(instant)));
        }
        for (const char* other : {Newfoundland, Kolkata, "UTC0"}) {
            TimeZone zone(other);
            auto local = DateText::ParseToCurrentZone(text);
            ASSERT_TRUE(local) << text;
            EXPECT_EQ(local->utcTicks, instant) << text << " in " << other;
            EXPECT_EQ(local->offsetMinutes, Engine::WallClock::SystemOffsetMinutes(instant)) << other;
        }
    }
    TimeZone zone(Newfoundland);
    auto summer = DateText::ParseToCurrentZone(R"("2024-07-01T12:00:00+02:00")");
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->offsetMinutes, -150);
    EXPECT_EQ(summer->Hour(), 7);
    EXPECT_EQ(summer->Minute(), 30);
}

// A wall clock set by a test or a scenario fixes the zone, whatever the system's is.
TEST(DateText, ASetWallClockDecidesTheCurrentZone) {
    TimeZone zone("UTC0");
    Engine::WallClock::Set(At(UtcTicks(2024, 5, 1, 22, 30, 0), 120));
    auto local = DateText::ParseToCurrentZone(R"("2024-05-01T22:30:00.5+00:00")");
    Engine::WallClock::UseSystemClock();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->utcTicks, UtcTicks(2024, 5, 1, 22, 30, 0, 5000000));
    EXPECT_EQ(local->offsetMinutes, 120);
    EXPECT_EQ(local->Day(), 2);
}

TEST(DateText, AnythingElseGivesNothing) {
    const char* cases[] = {
        "",
        "\"\"",
        "null",
        "20240501",
        "2024-05-01T14:03:07+02:00",              // not a JSON string
        "\"2024-05-01T14:03:07+02:00",            // unterminated
        "\"2024-05-01T14:03:07+02:00\" x",        // trailing text
        "[\"2024-05-01T14:03:07+02:00\"]",        // not a string
        "\"2024-05-01T14:03:07\"",                // no offset
        "\"2024-05-01 14:03:07+02:00\"",          // no T
        "\"2024-05-01T14:03:07.+02:00\"",         // point without digits
        "\"2024-05-01T14:03:07.12345678+02:00\"", // eight fraction digits
        "\"2024-05-01T14:03+02:00\"",             // no seconds
        "\"2024-13-01T14:03:07+02:00\"",          // month 13
        "\"2024-00-01T14:03:07+02:00\"",          // month 0
        "\"2023-02-29T14:03:07+02:00\"",          // not a leap year
        "\"2024-04-31T14:03:07+02:00\"",          // April has 30 days
        "\"2024-05-01T24:00:00+02:00\"",          // hour 24
        "\"2024-05-01T14:60:00+02:00\"",          // minute 60
        "\"2024-05-01T14:03:60+02:00\"",          // leap second
        "\"0000-05-01T14:03:07+02:00\"",          // year 0
        "\"24-05-01T14:03:07+02:00\"",            // short year
        "\"2024-05-01T14:03:07+2:00\"",           // short offset
        "\"2024-05-01T14:03:07+0200\"",           // offset without colon
        "\"2024-05-01T14:03:07+24:00\"",          // offset hours
        "\"2024-05-01T14:03:07+02:60\"",          // offset minutes
        "\"2024-05-01T14:03:07+02:00 \"",         // space inside
        "\"２０２４-05-01T14:03:07+02:00\"",      // wide digits
        "\"2024-05-01T14:03:07+02:00\xff\"",      // invalid UTF-8
        "\"2024-05-01T14:03:07\\u0000+02:00\"",   // NUL inside
    };
    for (const char* text : cases)
        EXPECT_FALSE(DateText::Parse(text)) << text;
    EXPECT_FALSE(DateText::Parse(std::string(100000, '[')));
    EXPECT_FALSE(DateText::Parse(std::string_view("\"2024-05-01\0T14:03:07+02:00\"", 28)));
}

// Whatever a damaged text reads as, it is never a crash, and a date it does read is one
// that writes and reads back as the same instant.
TEST(DateText, MangledTextIsReadSafely) {
    const std::string valid = R"("2024-05-01T14:03:07.1234567-03:30")";
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string text = valid;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0:
                if (at < text.size()) text[at] = static_cast<char>(random());
                break;
            case 1:
                text.insert(at, 1, static_cast<char>(random()));
                break;
            default:
                if (at < text.size()) text.erase(at, 1);
            }
        }
        if (auto read = DateText::Parse(text)) {
            auto again = DateText::Parse(DateText::Format(*read));
            ASSERT_TRUE(again) << text;
            ASSERT_EQ(again->utcTicks, read->utcTicks) << text;
        }
    }
}

} // namespace
