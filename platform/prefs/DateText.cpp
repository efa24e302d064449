/*
 * Converts between an instant with its UTC offset and the quoted text that stores it. Format
 * writes date and clock, a fraction if there is one, then the offset. Parse has the JSON library
 * undo quotes and escapes and hands the bare text to ParseIso, which reads it from left to right,
 * with Digits and Expect moving one shared position, and works out the UTC ticks.
 * ParseToCurrentZone builds on Parse and replaces only the offset.
 */
#include "platform/prefs/DateText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {

using Engine::LocalDateTime;
// ParseIso adds the scaled fraction straight to the ticks, so TicksPerSecond has to be ten to this
// power. The %07lld in Format spells out the same width and must change with it.
constexpr int FractionDigits = 7;
constexpr std::int64_t TicksPerMinute = 60 * LocalDateTime::TicksPerSecond;
// Far longer than any date this writes; anything longer is not ours and is not parsed.
constexpr size_t MaxTextLength = 128;

// Reads exactly `count` ASCII digits at `pos`, advancing it.
std::optional<int> Digits(std::string_view text, size_t& pos, int count) {
    // pos moves only after a successful check and so never passes the end, which keeps this
    // unsigned subtraction from wrapping.
    if (text.size() - pos < static_cast<size_t>(count)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The ISO 8601 text inside the quotes.
std::optional<LocalDateTime> ParseIso(std::string_view text) {
    using namespace std::chrono;
    size_t pos = 0;
    auto y = Digits(text, pos, 4);
    if (!y || !Expect(text, pos, '-')) return std::nullopt;
    auto mo = Digits(text, pos, 2);
    if (!mo || !Expect(text, pos, '-')) return std::nullopt;
    auto d = Digits(text, pos, 2);
    if (!d || !Expect(text, pos, 'T')) return std::nullopt;
    auto h = Digits(text, pos, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    auto mi = Digits(text, pos, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    auto s = Digits(text, pos, 2);
    if (!s) return std::nullopt;

    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit rejects the text; it is not rounded away.
            if (++count > FractionDigits) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (count == 0) return std::nullopt;
        // Scales the digits to ticks: ".25" gives 25 after two digits, and five more zeros make
        // 2500000.
        for (; count < FractionDigits; ++count)
            fraction *= 10;
    }

    // Z stands for an offset of zero. Text without any offset is refused, because it would not
    // name one instant.
    int offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        auto oh = Digits(text, pos, 2);
        if (!oh || !Expect(text, pos, ':')) return std::nullopt;
        auto om = Digits(text, pos, 2);
        if (!om || *oh > 23 || *om > 59) return std::nullopt;
        offset = sign * (*oh * 60 + *om);
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Digits limits only the width, so the ranges are checked here: ok() turns down 2023-02-29,
    // and a leap second written as 60 is refused too. Year 0 would pass ok(), hence its own test.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    std::int64_t localSeconds = sys_days{date}.time_since_epoch() / seconds{1} + *h * 3600 + *mi * 60 + *s;
    LocalDateTime result;
    // Local time is UTC plus the offset, so the offset is taken off again: 14:03 at +02:00 loses
    // 120 minutes and becomes 12:03 UTC.
    result.utcTicks = localSeconds * LocalDateTime::TicksPerSecond + fraction - offset * TicksPerMinute;
    result.offsetMinutes = offset;
    return result;
}

} // namespace

std::string DateText::Format(const LocalDateTime& time) {
    char buffer[80];
    int length = std::snprintf(buffer, sizeof buffer, "\"%04d-%02d-%02dT%02d:%02d:%02d", time.Year(),
                               time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second());
    std::string text(buffer, static_cast<size_t>(length));

    if (auto fraction = time.SubSecondTicks(); fraction != 0) {
        char digits[FractionDigits + 1];
        // The leading zeros carry the place value: 500 ticks become "0000500" and are kept as
        // "00005". As the fraction is not zero, a digit to stop at is always found.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view kept(digits, FractionDigits);
        text += '.';
        text += kept.substr(0, kept.find_last_not_of('0') + 1);
    }

    // The sign is written on its own because the hours cannot carry it: -30 minutes has 0 hours
    // and must read "-00:30".
    int offset = std::abs(time.offsetMinutes);
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d\"", time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text + buffer;
}

std::optional<LocalDateTime> DateText::Parse(std::string_view json) {
    if (json.size() > MaxTextLength) return std::nullopt;
    // A real JSON reader, so that any valid spelling of the string (escapes, surrounding
    // whitespace) reads as the same value; it reports bad text without throwing.
    auto value = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    // Text that fails to parse gives a discarded value, which is no string either, so this one
    // test covers bad JSON and other JSON types.
    if (!value.is_string()) return std::nullopt;
    return ParseIso(value.get_ref<const std::string&>());
}

std::optional<LocalDateTime> DateText::ParseToCurrentZone(std::string_view json) {
    auto written = Parse(json);
    if (!written) return std::nullopt;
    if (Engine::WallClock::IsSimulated()) {
        written->offsetMinutes = Engine::WallClock::Now().offsetMinutes;
    } else {
        // localtime_r reads TZ only once per process unless asked to read it again.
        ::tzset();
        // Asks for the offset at the saved instant, not at the present one, which matters in zones
        // with summer time.
        written->offsetMinutes = Engine::WallClock::SystemOffsetMinutes(written->utcTicks);
    }
    return written;
}
