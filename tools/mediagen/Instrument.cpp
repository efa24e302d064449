#include "tools/mediagen/Instrument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace MediaGen {

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double HighestPartial = 10000; // below half the clip's sample rate

// A small deterministic noise source, so a regenerated clip is the same clip.
class Noise {
public:
    double Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
    }

private:
    uint64_t state = 0x2545F4914F6CDD1Dull;
};

// A trumpet note: the lip buzz gives every harmonic, the bell of the horn lets the high
// ones out only as the note gets loud, so the tone opens up through the attack. The pitch
// scoops up from a little flat, and a gentle vibrato comes in once the note is held.
void Trumpet(std::vector<double>& out, size_t start, double hz, double seconds, int rate, Noise& noise) {
    const size_t length = static_cast<size_t>(seconds * rate);
    const double attack = std::min(0.05, seconds / 3), release = std::min(0.08, seconds / 3);
    const int harmonics = std::max(1, static_cast<int>(HighestPartial / hz));
    std::vector<double> phase(harmonics, 0.0);
    double breath = 0;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double level = t < attack ? std::sin(t / attack * std::numbers::pi / 2) : 1.0;
        // A slight overshoot after the attack is the player's tongue releasing the note.
        if (t >= attack) level += 0.15 * std::exp(-(t - attack) / 0.04);
        if (t > seconds - release) level *= std::max(0.0, (seconds - t) / release);
        const double brightness = 0.3 + 0.6 * std::min(1.0, t / (attack * 1.5));
        const double scoop = std::pow(2.0, -0.6 / 12 * std::exp(-t / 0.03));
        const double vibrato =
            1 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.2) / 0.2)) * std::sin(TwoPi * 5.5 * t);
        const double f = hz * scoop * vibrato;
        double sample = 0, weight = 1;
        for (int n = 1; n <= harmonics; ++n) {
            phase[n - 1] += TwoPi * n * f / rate;
            // The horn's bell radiates the harmonics up to about 1.2 kHz best, and those
            // above it ever more weakly.
            const double above = std::min(1.0, 1200 / (n * hz));
            sample += weight * above * above * std::sin(phase[n - 1]);
            weight *= brightness;
        }
        // Breath at the start of the note, low-passed.
        breath += 0.2 * (noise.Next() - breath);
        sample += breath * 0.6 * std::exp(-t / 0.03);
        out[start + i] += 0.35 * level * sample;
    }
}

// A bell's partials, as ratios of the note it is heard at, with their strength and how
// long each rings: the hum an octave below rings longest, the high ones die first. Each is
// doubled a little apart, which gives a real bell's slow shimmer.
struct Partial {
    double ratio, amplitude, seconds;
};
constexpr Partial BellPartials[] = {
    {0.5, 0.45, 2.8}, {1.0, 0.9, 2.0},  {1.19, 0.5, 1.4},  {1.5, 0.25, 1.1},  {2.0, 0.6, 0.9},
    {2.5, 0.25, 0.6}, {2.68, 0.2, 0.5}, {3.01, 0.15, 0.4}, {4.17, 0.1, 0.25}, {5.43, 0.08, 0.15},
};

void Bell(std::vector<double>& out, size_t start, double hz, int rate, Noise& noise) {
    // The ring goes on to the end of the clip, over the notes after it.
    for (const auto& p : BellPartials) {
        const double f = hz * p.ratio;
        if (f > HighestPartial) continue;
        const double decay = 1.0 / (p.seconds * rate);
        for (size_t i = 0; start + i < out.size(); ++i) {
            const double envelope = std::exp(-static_cast<double>(i) * decay);
            if (envelope < 1e-4) break;
            const double t = static_cast<double>(i) / rate;
            out[start + i] += 0.25 * p.amplitude * envelope *
                              (std::sin(TwoPi * f * t) + 0.5 * std::sin(TwoPi * (f + 0.7) * t));
        }
    }
    // The clapper's strike.
    for (size_t i = 0; i < static_cast<size_t>(0.004 * rate) && start + i < out.size(); ++i)
        out[start + i] += 0.3 * noise.Next();
}

// Soft keys: a felt hammer gives a few harmonics, the higher ones fading faster; the key
// is let go at the end of the note.
void Piano(std::vector<double>& out, size_t start, double hz, double seconds, int rate) {
    const double release = std::min(0.12, seconds / 2);
    const size_t length = static_cast<size_t>((seconds + release) * rate);
    for (int n = 1; n <= 6 && n * hz <= HighestPartial; ++n) {
        const double amplitude = 1.0 / std::pow(n, 1.6);
        const double ring = 1.2 / std::sqrt(n);
        for (size_t i = 0; i < length && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            double level = std::min(1.0, t / 0.006) * std::exp(-t / ring);
            if (t > seconds) level *= std::max(0.0, 1 - (t - seconds) / release);
            out[start + i] += 0.3 * amplitude * level * std::sin(TwoPi * n * hz * t);
        }
    }
}
} // namespace

std::optional<Instrument::Kind> Instrument::Named(std::string_view name) {
    if (name == "trumpet") return Kind::Trumpet;
    if (name == "bell") return Kind::Bell;
    if (name == "piano") return Kind::Piano;
    return std::nullopt;
}

std::vector<float> Instrument::Play(Kind kind, const std::vector<Note>& notes, int rate) {
    double total = 0;
    for (const auto& note : notes)
        total += note.seconds;
    std::vector<double> mix(static_cast<size_t>(std::lround(total * rate)), 0.0);
    Noise noise;
    double at = 0;
    for (const auto& note : notes) {
        const size_t start = static_cast<size_t>(std::lround(at * rate));
        for (const double hz : note.frequencies) {
            switch (kind) {
            case Kind::Trumpet:
                Trumpet(mix, start, hz, note.seconds, rate, noise);
                break;
            case Kind::Bell:
                Bell(mix, start, hz, rate, noise);
                break;
            case Kind::Piano:
                Piano(mix, start, hz, note.seconds, rate);
                break;
            }
        }
        at += note.seconds;
    }
    // A short fade at the very end, so a ring cut there does not click.
    const size_t fade = std::min(mix.size(), static_cast<size_t>(0.05 * rate));
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    double peak = 0;
    for (const double s : mix)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0 ? 0.9 / peak : 0;
    std::vector<float> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [&](double s) { return static_cast<float>(s * gain); });
    return out;
}

} // namespace MediaGen
