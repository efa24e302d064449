#pragma once

namespace Engine {

// Values for Screen::SetSleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

} // namespace Engine
