#pragma once
#include <vector>

namespace Engine {
class AudioClip;
}

// How loud a clip is along its length, in short steps, for moving the pet's mouth with what
// it says: 0 in silence, 1 at the clip's loudest stretch. Read at the playing position each
// frame, so the mouth follows the words rather than a loop.
class LoudnessEnvelope {
public:
    // Long enough to smooth over single waves of a low voice, short enough to show syllables.
    static constexpr double StepSeconds = 0.02;
    // Root-mean-square below this is silence whatever the clip's loudest part is, so a quiet
    // clip's hiss does not open the mouth.
    static constexpr float SilenceLevel = 0.01f;

    static LoudnessEnvelope Of(const Engine::AudioClip& clip);

    // The loudness at `seconds` into the clip, 0 outside it.
    float At(double seconds) const;
    bool Empty() const { return steps.empty(); }

    std::vector<float> steps;
};
