/*
 * Gives the local date and time, either from the system clock or from a set moment that moves on
 * with engine time. Calendar fields are not stored: each call adds the offset to the UTC seconds,
 * floors them to a day number, and takes the date from that day or the time from what remains.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Time.h"

#include <ctime>

namespace Engine {

namespace {
struct ClockState {
    bool simulated = false;
    LocalDateTime base;
    int64_t baseEngineNanos = 0;
};
ClockState& S() {
    static ClockState s;
    return s;
}

// Rounds down where C++ division rounds towards zero, so times before 1970 land in the right day:
// FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Counts from 1 March of year 0, which puts the leap day at the end of the counted year. Day 0
    // becomes 719468: era 4, yoe 369, doy 306, mp 10, and so 1 January 1970.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year before, so they add one.
    y = static_cast<int>(yy + (m <= 2));
}

int64_t LocalSeconds(const LocalDateTime& t) {
    return FloorDiv(t.utcTicks, LocalDateTime::TicksPerSecond) + int64_t(t.offsetMinutes) * 60;
}
} // namespace

int64_t LocalDateTime::LocalDayNumber() const { return FloorDiv(LocalSeconds(*this), 86400); }

int LocalDateTime::Year() const {
    int y, m, d;
    CivilFromDays(LocalDayNumber(), y, m, d);
    return y;
}
int LocalDateTime::Month() const {
    int y, m, d;
    CivilFromDays(LocalDayNumber(), y, m, d);
    return m;
}
int LocalDateTime::Day() const {
    int y, m, d;
    CivilFromDays(LocalDayNumber(), y, m, d);
    return d;
}
int LocalDateTime::Hour() const { return static_cast<int>((LocalSeconds(*this) - LocalDayNumber() * 86400) / 3600); }
int LocalDateTime::Minute() const {
    return static_cast<int>((LocalSeconds(*this) - LocalDayNumber() * 86400) % 3600 / 60);
}
int LocalDateTime::Second() const { return static_cast<int>((LocalSeconds(*this) - LocalDayNumber() * 86400) % 60); }
int64_t LocalDateTime::SubSecondTicks() const {
    // Stays within 0 to 9,999,999 before the epoch too: -1 tick gives 9,999,999.
    return utcTicks - FloorDiv(utcTicks, TicksPerSecond) * TicksPerSecond;
}
bool LocalDateTime::SameLocalDate(const LocalDateTime& other) const {
    return LocalDayNumber() == other.LocalDayNumber();
}

int WallClock::SystemOffsetMinutes(int64_t utcTicks) {
    std::time_t secs = static_cast<std::time_t>(FloorDiv(utcTicks, LocalDateTime::TicksPerSecond));
    std::tm local{};
    localtime_r(&secs, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

LocalDateTime WallClock::Now() {
    auto& s = S();
    if (s.simulated) {
        LocalDateTime t = s.base;
        // Nanoseconds over 100 are ticks. The offset stays as it was set, whatever date the clock
        // runs on to.
        t.utcTicks += (Time::NowNanos() - s.baseEngineNanos) / 100;
        return t;
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    LocalDateTime t;
    t.utcTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    // Looked up for this very instant, so a daylight saving change is followed.
    t.offsetMinutes = SystemOffsetMinutes(t.utcTicks);
    return t;
}

void WallClock::Set(const LocalDateTime& at) {
    auto& s = S();
    s.simulated = true;
    s.base = at;
    s.baseEngineNanos = Time::NowNanos();
}

void WallClock::UseSystemClock() { S().simulated = false; }
bool WallClock::IsSimulated() { return S().simulated; }

} // namespace Engine
