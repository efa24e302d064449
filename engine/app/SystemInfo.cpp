/*
 * Turns device enums into names through tables indexed by value, and keeps one changeable device
 * record that Reset overwrites in place.
 */
#include "engine/app/SystemInfo.h"

#include <array>
#include <cstddef>

namespace Engine {

namespace {
// A negative value becomes a huge size_t, so one comparison catches both ends of the range.
template <size_t N, typename E> const char* Lookup(const std::array<const char*, N>& names, E value) {
    auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "Unknown";
}
} // namespace

const char* Name(BatteryStatus value) {
    // Names must stand in the enum's order; an enumerator added without a name here reads as
    // "Unknown".
    static constexpr std::array names{"Unknown", "Charging", "Discharging", "NotCharging", "Full"};
    return Lookup(names, value);
}

const char* Name(DeviceType value) {
    static constexpr std::array names{"Unknown", "Handheld", "Console", "Desktop"};
    return Lookup(names, value);
}

const char* Name(GraphicsDeviceType value) {
    static constexpr std::array names{"Null", "OpenGLCore", "OpenGLES3", "Vulkan", "Metal", "Direct3D11"};
    return Lookup(names, value);
}

const char* Name(OperatingSystemFamily value) {
    static constexpr std::array names{"Other", "MacOSX", "Windows", "Linux"};
    return Lookup(names, value);
}

SystemInfo& SystemInfo::Current() {
    static SystemInfo info;
    return info;
}

void SystemInfo::Reset() { Current() = SystemInfo{}; }

} // namespace Engine
