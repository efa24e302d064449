#pragma once
#include <optional>
#include <string_view>

namespace MediaGen {

// Scientific pitch names in equal temperament: a letter A-G, an optional '#' or 'b', an
// octave 0-8 ("C5", "F#4", "Bb3"); A4 is 440 Hz.
class NoteName {
public:
    static std::optional<double> Frequency(std::string_view name);
};

} // namespace MediaGen
