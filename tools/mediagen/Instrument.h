#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace MediaGen {

// Notes played by instruments of our own, made sample by sample: sox's generators hold one
// waveform through a whole note, where a trumpet's tone brightens through its attack and
// each partial of a bell fades at its own pace.
class Instrument {
public:
    enum class Kind {
        Trumpet, // brass: every harmonic, a bright attack with a scoop up to the pitch, vibrato
        Bell,    // struck metal: inharmonic partials ringing on into the next note
        Piano,   // soft keys for the tunes: a felt hammer's few harmonics, each decaying
    };
    // One note: no frequency for a rest, several for a chord.
    struct Note {
        std::vector<double> frequencies;
        double seconds;
    };

    static std::optional<Kind> Named(std::string_view name);
    // The notes one after another, `rate` samples a second, peaking at 0.9.
    static std::vector<float> Play(Kind kind, const std::vector<Note>& notes, int rate);
};

} // namespace MediaGen
