#pragma once
#include "engine/core/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

// The saved form of a date and time: a JSON string literal, quotes included, such as
// "2024-05-01T14:03:07.25+02:00" — ISO 8601 local time with up to seven fraction digits
// (trailing zeros dropped, no point when the fraction is zero) and the local UTC offset.
class DateText {
public:
    static std::string Format(const Engine::LocalDateTime& time);

    // The moment the text names, with the offset written in it. Anything that is not
    // exactly such a JSON string gives nothing.
    static std::optional<Engine::LocalDateTime> Parse(std::string_view json);

    // The moment the text names, seen in the current time zone: a time saved under
    // another zone comes back as the same instant with this zone's offset. The current
    // zone is the wall clock's: its fixed offset while it is set (tests, scenarios),
    // otherwise the system's zone (TZ) with the offset it had at that instant.
    static std::optional<Engine::LocalDateTime> ParseToCurrentZone(std::string_view json);
};
