// The noise suppressor takes a steady noise down and leaves what stands well above it: a voice
// over a fan must still be the voice the speech model learnt, and the fan far fainter.
#include "platform/speech/NoiseSuppressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double Rate = 16000;

std::vector<int16_t> Noise(size_t count, double amplitude, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, amplitude);
    std::vector<int16_t> out(count);
    for (auto& s : out)
        s = int16_t(std::clamp(std::lround(gauss(random)), -32768L, 32767L));
    return out;
}

// The level in dB of samples [from, to).
double Level(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / double(to - from) + 1e-9);
}

TEST(NoiseSuppressorTest, ASteadyNoiseFallsAndAToneWellAboveItStays) {
    // A second of noise alone, then a second of a 440 Hz tone 20 dB above it.
    const size_t second = size_t(Rate);
    auto sound = Noise(2 * second, 300, 7);
    std::vector<int16_t> tone(2 * second, 0);
    for (size_t i = second; i < 2 * second; ++i) {
        tone[i] = int16_t(std::lround(3000 * std::sin(2 * 3.14159265358979 * 440 * double(i) / Rate)));
        sound[i] = int16_t(sound[i] + tone[i]);
    }
    const auto cleaned = NoiseSuppressor::Clean(sound, second / 2);
    ASSERT_EQ(cleaned.size(), sound.size());
    // The noise alone, once learnt, comes out well under its own level.
    EXPECT_LT(Level(cleaned, second / 2, second), Level(sound, second / 2, second) - 10);
    // The tone keeps its level, and in step: what is left differs from it by far less than the noise did.
    const size_t from = second + second / 4, to = 2 * second - second / 4;
    EXPECT_NEAR(Level(cleaned, from, to), Level(tone, from, to), 1.0);
    std::vector<int16_t> left(cleaned.size()), before(sound.size());
    for (size_t i = 0; i < cleaned.size(); ++i) {
        left[i] = int16_t(cleaned[i] - tone[i]);
        before[i] = int16_t(sound[i] - tone[i]);
    }
    EXPECT_LT(Level(left, from, to), Level(before, from, to) - 6);
}

TEST(NoiseSuppressorTest, FedInAnyBlocksItCleansAsAWhole) {
    const auto sound = Noise(16000, 500, 3);
    NoiseSuppressor whole, blocks;
    std::vector<int16_t> a, b;
    whole.Process(sound.data(), sound.size(), a);
    for (size_t at = 0, n = 1; at < sound.size(); at += n, n = n * 3 % 997 + 1)
        blocks.Process(sound.data() + at, std::min(n, sound.size() - at), b);
    EXPECT_EQ(a, b);
    // Whole hops come out as soon as they are complete, one hop behind what went in.
    EXPECT_EQ(a.size(), sound.size() / NoiseSuppressor::Hop * NoiseSuppressor::Hop);
}

} // namespace
