#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

// The local date and time as the child's device shows it: an instant plus the local
// offset from UTC. Daily rewards and time away read it; tests and the scenario runner
// set it.
struct LocalDateTime {
    // 100 ns ticks since the Unix epoch, UTC.
    int64_t utcTicks = 0;
    int offsetMinutes = 0;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    // Calendar fields in local time.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int64_t SubSecondTicks() const;
    double SecondsSince(const LocalDateTime& earlier) const {
        return static_cast<double>(utcTicks - earlier.utcTicks) / TicksPerSecond;
    }
    // Whether both fall on the same local calendar day.
    bool SameLocalDate(const LocalDateTime& other) const;
    // Days since 1970-01-01 in local time.
    int64_t LocalDayNumber() const;
};

class WallClock {
public:
    // The current local date and time.
    static LocalDateTime Now();
    // Fixes the clock at a given moment; it then runs on with engine time.
    static void Set(const LocalDateTime& at);
    // Back to the system clock and the system's time zone.
    static void UseSystemClock();
    static bool IsSimulated();
    // The system's local offset from UTC at a UTC instant.
    static int SystemOffsetMinutes(int64_t utcTicks);
};

} // namespace Engine
