#include "tools/mediagen/NoteName.h"

#include <cmath>

namespace MediaGen {

std::optional<double> NoteName::Frequency(std::string_view name) {
    // Semitones of each letter above C.
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = Steps[name[0] - 'A'];
    if (name.size() == 3) {
        if (name[1] == '#')
            ++semitone;
        else if (name[1] == 'b')
            --semitone;
        else
            return std::nullopt;
    }
    const char octave = name.back();
    if (octave < '0' || octave > '8') return std::nullopt;
    const int midi = 12 * (octave - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace MediaGen
