// The voice scaler moves a tone's frequency by its factor, whatever blocks it is fed in.
#include "platform/speech/VoiceScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Rate = 16000;

std::vector<int16_t> Tone(double hz, size_t count) {
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = int16_t(std::lround(8000 * std::sin(2 * 3.14159265358979 * hz * double(i) / Rate)));
    return out;
}

// The frequency of a tone, from its rising zero crossings away from the edges.
double Frequency(const std::vector<int16_t>& s) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 200; i + 200 < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    return (crossings - 1) * Rate / double(last - first);
}

TEST(VoiceScalerTest, MovesEveryFrequencyByItsFactorAndLengthensTheSound) {
    for (double factor : {1.0, 0.89, 0.75, 0.71}) {
        for (double hz : {220.0, 1000.0, 3000.0}) {
            SCOPED_TRACE(std::to_string(factor) + " " + std::to_string(hz));
            const auto tone = Tone(hz, 16000);
            VoiceScaler scaler(factor);
            std::vector<int16_t> out;
            scaler.Process(tone.data(), tone.size(), out);
            EXPECT_NEAR(Frequency(out), hz * factor, hz * 0.002);
            EXPECT_NEAR(double(out.size()), 16000 / factor, 20);
        }
    }
    // A factor of one is the sound itself.
    const auto tone = Tone(440, 1000);
    std::vector<int16_t> same;
    VoiceScaler(1.0).Process(tone.data(), tone.size(), same);
    EXPECT_EQ(same, tone);
}

TEST(VoiceScalerTest, BlocksOfAnySizeGiveTheSameSoundAsAWhole) {
    const auto tone = Tone(700, 9000);
    VoiceScaler whole(0.79), blocks(0.79);
    std::vector<int16_t> a, b;
    whole.Process(tone.data(), tone.size(), a);
    for (size_t at = 0, n = 1; at < tone.size(); at += n, n = n % 700 + 37)
        blocks.Process(tone.data() + at, std::min(n, tone.size() - at), b);
    EXPECT_EQ(a, b);
    // After a reset nothing of the last stream is heard.
    blocks.Reset();
    std::vector<int16_t> silence(2000, 0), out;
    blocks.Process(silence.data(), silence.size(), out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
}

} // namespace
