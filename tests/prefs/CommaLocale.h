#pragma once
#include "engine/app/NumberFormat.h"

#include <locale>
#include <string>

// A number format with a decimal comma and a point between thousands, as many European
// devices use; built from a facet so that it exists whatever locales the machine has.
inline std::locale CommaLocale() {
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    return std::locale(std::locale::classic(), new CommaPunct);
}

// Makes a number format the device's for the life of a test.
class DeviceNumberFormat {
public:
    explicit DeviceNumberFormat(const std::locale& format) : previous(Engine::NumberFormat::Device()) {
        Engine::NumberFormat::SetDevice(format);
    }
    ~DeviceNumberFormat() { Engine::NumberFormat::SetDevice(previous); }
    DeviceNumberFormat(const DeviceNumberFormat&) = delete;
    DeviceNumberFormat& operator=(const DeviceNumberFormat&) = delete;

private:
    std::locale previous;
};
