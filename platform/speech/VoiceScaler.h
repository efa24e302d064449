#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Moves every frequency of a stream of sound by one factor, pitch and formants together, by
// playing it slower (below 1) through a windowed-sinc interpolator: a young child's voice
// comes out where an adult's would lie, which is what the speech model was trained on. The
// sound grows longer by the inverse of the factor. A factor of 1 passes the sound through.
class VoiceScaler {
public:
    explicit VoiceScaler(double factor = 1.0);
    double Factor() const { return factor; }
    // Starts a new stream: nothing of the last one is kept.
    void Reset();
    // Appends to `out` the scaled sound that `count` more samples make.
    void Process(const int16_t* samples, size_t count, std::vector<int16_t>& out);

private:
    double factor;
    std::vector<float> history; // the samples still under the interpolator's window
    double position = 0;        // where the next output sample lies, in input samples of history
};
