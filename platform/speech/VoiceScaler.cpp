#include "platform/speech/VoiceScaler.h"

#include <algorithm>
#include <cmath>

namespace {
// Half the interpolator's width in input samples: enough to keep the images of the
// interpolation far below the speech, little enough to cost nothing beside the decoders.
constexpr int HalfTaps = 8;
constexpr double Pi = 3.14159265358979323846;

double Kernel(double x) {
    if (x == 0) return 1;
    if (std::abs(x) >= HalfTaps) return 0;
    const double px = Pi * x;
    // A sinc under a Hann window.
    return std::sin(px) / px * (0.5 + 0.5 * std::cos(px / HalfTaps));
}
} // namespace

VoiceScaler::VoiceScaler(double factor) : factor(factor) {
    Reset();
}

void VoiceScaler::Reset() {
    history.assign(HalfTaps, 0.0f);
    position = HalfTaps;
}

void VoiceScaler::Process(const int16_t* samples, size_t count, std::vector<int16_t>& out) {
    if (factor == 1.0) {
        out.insert(out.end(), samples, samples + count);
        return;
    }
    history.insert(history.end(), samples, samples + count);
    // An output sample needs HalfTaps input samples on either side of it.
    while (position + HalfTaps < double(history.size())) {
        const int centre = int(std::floor(position));
        const double frac = position - centre;
        double sum = 0;
        for (int k = -HalfTaps + 1; k <= HalfTaps; ++k)
            sum += history[size_t(centre + k)] * Kernel(double(k) - frac);
        out.push_back(int16_t(std::clamp(std::lround(sum), -32768L, 32767L)));
        position += factor;
    }
    // Keep only what the window still reaches.
    const size_t drop = size_t(std::max(0.0, std::floor(position) - HalfTaps));
    history.erase(history.begin(), history.begin() + ptrdiff_t(drop));
    position -= double(drop);
}
