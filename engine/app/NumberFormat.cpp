/*
 * Holds one number format behind a function-local static, which the setters overwrite in place, so
 * a reference from Device() sees later changes.
 */
#include "engine/app/NumberFormat.h"

#include <stdexcept>

namespace Engine {

namespace {
std::locale& DeviceFormat() {
    static std::locale format = std::locale::classic();
    return format;
}
} // namespace

const std::locale& NumberFormat::Device() {
    return DeviceFormat();
}

void NumberFormat::SetDevice(const std::locale& format) {
    DeviceFormat() = format;
}

bool NumberFormat::UseEnvironment(std::string& error) {
    try {
        const std::locale environment("");
        // Only the numeric category is taken from the environment; dates, money and character
        // handling stay classic.
        DeviceFormat() = std::locale(std::locale::classic(), environment, std::locale::numeric);
        return true;
    } catch (const std::runtime_error& e) {
        DeviceFormat() = std::locale::classic();
        error = std::string("the environment's locale is not installed (") + e.what() + ")";
        return false;
    }
}

void NumberFormat::Reset() {
    DeviceFormat() = std::locale::classic();
}

} // namespace Engine
