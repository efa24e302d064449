#pragma once
#include <locale>
#include <string>

namespace Engine {

// The device's number format, as the user chose it for their language: what separates the
// whole part of a number from its fraction when the game writes numbers the device's way.
// It is kept apart from the program's global locale on purpose, so that the scenario
// reader, the logs and the recogniser's settings go on reading and writing plain points.
class NumberFormat {
public:
    static const std::locale& Device();
    static void SetDevice(const std::locale& format);

    // Takes the number format from the environment the program was started in (LC_ALL,
    // then LC_NUMERIC, then LANG, as the C library reads them). When those name a locale
    // the machine does not have, the format stays plain and the error says which.
    static bool UseEnvironment(std::string& error);

    // Back to the plain format, a point before the fraction.
    static void Reset();
};

} // namespace Engine
