#include "platform/speech/NoiseSuppressor.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
// Frames remembered for telling the quiet ones: two seconds.
constexpr size_t EnergyMemory = 125;
// A frame is the room's own when its energy is within this factor of the quietest fifth.
constexpr double QuietFactor = 2.0;
constexpr double QuietShare = 0.2;
// How fast the noise learnt follows the room, and how much of the last frame's cleaned
// sound the estimate of the voice keeps (steadier gains, fewer warbling leftovers).
constexpr double NoiseFollow = 0.08;
constexpr double Steadiness = 0.96;
// No frequency is turned down by more than this (-20 dB): what lies under the noise is
// never taken away altogether.
constexpr double GainFloor = 0.1;

// An in-place radix-2 transform; `inverse` without the 1/n, which the window takes up.
void Transform(std::vector<std::complex<double>>& a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * Pi / double(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}
} // namespace

NoiseSuppressor::NoiseSuppressor()
    : window(FrameSize), noise(FrameSize / 2 + 1, 0.0), lastGainPower(FrameSize / 2 + 1, 0.0),
      spectrum(FrameSize) {
    // The square root of a periodic Hann window, before and after: overlapped by half, the two
    // together add up to one, so that sound the gains leave alone comes out as it went in.
    for (size_t i = 0; i < FrameSize; ++i)
        window[i] = float(std::sqrt(0.5 - 0.5 * std::cos(2 * Pi * double(i) / FrameSize)));
    Reset();
}

std::vector<int16_t> NoiseSuppressor::Clean(const std::vector<int16_t>& sound, size_t learn) {
    NoiseSuppressor suppressor;
    std::vector<int16_t> out;
    suppressor.Process(sound.data(), std::min(learn, sound.size()), out);
    suppressor.Reset();
    out.clear();
    out.reserve(sound.size() + FrameSize);
    suppressor.Process(sound.data(), sound.size(), out);
    // Silence after the end brings out the last of it.
    const std::vector<int16_t> after(FrameSize, 0);
    suppressor.Process(after.data(), after.size(), out);
    out.erase(out.begin(), out.begin() + ptrdiff_t(std::min(Hop, out.size())));
    out.resize(sound.size());
    return out;
}

void NoiseSuppressor::Reset() {
    input.assign(Hop, 0.0f);
    output.assign(FrameSize, 0.0f);
    std::fill(lastGainPower.begin(), lastGainPower.end(), 0.0);
}

void NoiseSuppressor::Process(const int16_t* samples, size_t count, std::vector<int16_t>& out) {
    input.insert(input.end(), samples, samples + count);
    size_t used = 0;
    while (input.size() - used >= FrameSize) {
        for (size_t i = 0; i < FrameSize; ++i)
            spectrum[i] = double(input[used + i]) * window[i];
        Frame();
        for (size_t i = 0; i < FrameSize; ++i)
            output[i] += float(spectrum[i].real() / FrameSize) * window[i];
        for (size_t i = 0; i < Hop; ++i)
            out.push_back(int16_t(std::clamp(std::lround(output[i]), -32768L, 32767L)));
        std::copy(output.begin() + Hop, output.end(), output.begin());
        std::fill(output.end() - Hop, output.end(), 0.0f);
        used += Hop;
    }
    input.erase(input.begin(), input.begin() + ptrdiff_t(used));
}

void NoiseSuppressor::Frame() {
    Transform(spectrum, false);
    const size_t bins = FrameSize / 2 + 1;
    double energy = 0;
    for (size_t k = 0; k < bins; ++k)
        energy += std::norm(spectrum[k]);
    // The room is learnt from its quiet frames, and from the first few whatever they hold.
    bool quiet = framesSeen < 8;
    if (!quiet) {
        std::vector<double> sorted(energies);
        const auto at = sorted.begin() + ptrdiff_t(QuietShare * double(sorted.size() - 1));
        std::nth_element(sorted.begin(), at, sorted.end());
        quiet = energy <= QuietFactor * *at;
    }
    energies.push_back(energy);
    if (energies.size() > EnergyMemory) energies.erase(energies.begin());
    for (size_t k = 0; k < bins; ++k) {
        const double power = std::norm(spectrum[k]);
        if (framesSeen < 8)
            noise[k] += (power - noise[k]) / double(framesSeen + 1);
        else if (quiet)
            noise[k] += NoiseFollow * (power - noise[k]);
    }
    ++framesSeen;
    for (size_t k = 0; k < bins; ++k) {
        const double power = std::norm(spectrum[k]);
        const double n = std::max(noise[k], 1e-3);
        const double after = power / n;
        const double before = Steadiness * lastGainPower[k] / n + (1 - Steadiness) * std::max(after - 1, 0.0);
        const double gain = std::max(GainFloor, before / (1 + before));
        lastGainPower[k] = gain * gain * power;
        spectrum[k] *= gain;
        if (k > 0 && k < FrameSize / 2) spectrum[FrameSize - k] = std::conj(spectrum[k]);
    }
    Transform(spectrum, true);
}
