#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

// Takes a steady room noise (a fan, traffic, a hiss) out of a stream of sound before the
// recogniser hears it: the sound is cut into overlapping 32 ms frames, the noise's spectrum is
// learnt from the frames where nobody speaks (the quietest of the last seconds), and each
// frequency is turned down by how far it stands above that noise, never below a floor, so
// that the voice is left and the noise sounds a good deal fainter. The sound comes out
// 16 ms later than it went in.
// The recogniser hears through it only with a speech model that learnt from sound cleaned the
// same way (the build's adapted model does): what it leaves of a noise, and what it takes of a
// voice, are then what the model knows.
class NoiseSuppressor {
public:
    static constexpr size_t FrameSize = 512;
    static constexpr size_t Hop = FrameSize / 2;

    NoiseSuppressor();
    // A whole recording cleaned, as long as it came and in step with it, the room learnt first
    // from its first `learn` samples (where nobody speaks yet), as it would have been from the
    // sound before it.
    static std::vector<int16_t> Clean(const std::vector<int16_t>& sound, size_t learn);
    // Forgets the stream, but not the noise learnt: the room is the same room.
    void Reset();
    // Appends the cleaned sound that `count` more samples make.
    void Process(const int16_t* samples, size_t count, std::vector<int16_t>& out);

private:
    void Frame();

    std::vector<float> window;
    std::vector<float> input;  // samples not yet framed, with the frame's first half before them
    std::vector<float> output; // the overlap-add tail still to be completed
    std::vector<double> noise; // the noise's power by frequency
    std::vector<double> lastGainPower;
    std::vector<double> energies; // of recent frames, for telling the quiet ones
    std::vector<std::complex<double>> spectrum;
    int framesSeen = 0;
};
