// Our own instruments and the songs with words: what makes a trumpet a trumpet and a bell a
// bell, and words chanted over each phrase of a tune.
#include "MediaWorkspace.h"

#include "tools/mediagen/WavInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int Rate = 22050;

std::vector<float> Samples(const std::filesystem::path& file) {
    const auto info = MediaGen::WavInfo::Read(file, true);
    EXPECT_TRUE(info) << file;
    if (info) {
        EXPECT_EQ(info->rate, Rate) << file;
    }
    return info ? info->samples : std::vector<float>{};
}

// The strength of one frequency over [from, to) seconds (Goertzel), as an amplitude.
double Strength(const std::vector<float>& s, double hz, double from, double to) {
    const size_t a = static_cast<size_t>(from * Rate), b = std::min(s.size(), static_cast<size_t>(to * Rate));
    const double w = 2 * std::numbers::pi * hz / Rate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        const double s0 = s[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return b > a ? 2 * std::sqrt(std::max(0.0, power)) / double(b - a) : 0;
}

double Rms(const std::vector<float>& s, double from, double to) {
    const size_t a = static_cast<size_t>(from * Rate), b = std::min(s.size(), static_cast<size_t>(to * Rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

class MediaInstruments : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workspace = std::make_unique<MediaWorkspace>();
        workspace->WriteManifest("sounds", "Audio/trumpet | trumpet A4:1\n"
                                           "Audio/bell    | bell A4:2\n"
                                           "Audio/duet    | piano A4:0.5,R:0.5 & A3+E4:1\n"
                                           "Audio/song    | song C4:0.5,E4:0.5,G4:1 = Hello, my friend! / "
                                           "G4:0.5,E4:0.5,C4:1 / C4:0.5,D4:0.5,C4:1 = Sing with me!\n");
        result = workspace->Generate();
    }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { ASSERT_EQ(result.exitCode, 0) << result.output; }

    static inline std::unique_ptr<MediaWorkspace> workspace;
    static inline MediaGen::ProcessResult result;
};

TEST_F(MediaInstruments, TheTrumpetHasBrassHarmonicsThatOpenUpThroughItsAttack) {
    const auto s = Samples(workspace->Output("Audio/trumpet.wav"));
    ASSERT_NEAR(s.size(), Rate, Rate / 100);
    const double f = 440;
    // Held (before its vibrato blurs the high harmonics): the harmonics a sine or a triangle
    // lacks are strong, the even ones too.
    const double fundamental = Strength(s, f, 0.1, 0.2);
    EXPECT_GT(fundamental, 0.05);
    for (int n : {2, 3, 4, 5})
        EXPECT_GT(Strength(s, n * f, 0.1, 0.2), fundamental * 0.15) << "harmonic " << n;
    // The tone is darker at the very start than once the note is held.
    const double early = Strength(s, 5 * f, 0.005, 0.025) / Strength(s, f, 0.005, 0.025);
    const double held = Strength(s, 5 * f, 0.1, 0.2) / fundamental;
    EXPECT_LT(early, held * 0.7);
    // It swells up, rather than starting at full strength.
    EXPECT_LT(Rms(s, 0, 0.01), Rms(s, 0.3, 0.6) * 0.6);
}

TEST_F(MediaInstruments, TheBellRingsWithInharmonicPartialsThatFadeAtTheirOwnPace) {
    const auto s = Samples(workspace->Output("Audio/bell.wav"));
    const double f = 440;
    // The hum an octave below and the minor third above are there: no harmonic series has
    // them.
    EXPECT_GT(Strength(s, f / 2, 0.05, 0.5), 0.02);
    EXPECT_GT(Strength(s, f * 1.19, 0.05, 0.5), 0.02);
    // Struck: loudest at once, then dying away.
    EXPECT_GT(Rms(s, 0, 0.2), Rms(s, 1.5, 1.9) * 2);
    // The high partials die first, the hum rings on.
    const auto keeps = [&](double hz) { return Strength(s, hz, 1.0, 1.4) / Strength(s, hz, 0.05, 0.45); };
    EXPECT_LT(keeps(f * 2), keeps(f / 2) * 0.8);
}

TEST_F(MediaInstruments, VoicesSoundTogetherAndChordsHoldEachNote) {
    const auto s = Samples(workspace->Output("Audio/duet.wav"));
    ASSERT_NEAR(s.size(), Rate, Rate / 100);
    // The tune's A4 over the chord's A3 and E4; in the tune's rest only the chord sounds.
    for (double hz : {440.0, 220.0, 329.63})
        EXPECT_GT(Strength(s, hz, 0.05, 0.35), 0.01) << hz;
    EXPECT_LT(Strength(s, 440, 0.75, 0.95), Strength(s, 440, 0.05, 0.35) * 0.2);
    EXPECT_GT(Strength(s, 220, 0.75, 0.95), 0.005);
}

TEST_F(MediaInstruments, ASongChantsEachPhrasesWordsOverTheTune) {
    const auto s = Samples(workspace->Output("Audio/song.wav"));
    // As long as its tune: three phrases of two seconds.
    ASSERT_NEAR(s.size(), 6 * Rate, Rate / 100);
    // Speech is much louder than the tune under it: the sung phrases stand out from the
    // one without words.
    const double withWords = Rms(s, 0.1, 1.5), without = Rms(s, 2.1, 3.5), again = Rms(s, 4.1, 5.5);
    EXPECT_GT(withWords, without * 1.5);
    EXPECT_GT(again, without * 1.5);
    EXPECT_GT(without, 0.01) << "the tune plays on under no words";
}

struct BadSong {
    const char* line;
    const char* message;
};

TEST(MediaSongs, WordsThatCannotFitTheirPhraseOrBadNotesNameTheFault) {
    const BadSong cases[] = {
        {"s | song C4:0.3 = Hello, my dear friend, how are you on this fine sunny morning?",
         "give the phrase"},
        {"s | song C4:0.5,H4:0.5 = Hello", "the note \"H4\""},
        {"s | song = Hello", "the notes are missing"},
        {"s | piano C4+:0.5", "the note \"\""},
        {"s | trumpet C4:0.5 & ", "the notes are missing"},
    };
    for (const auto& c : cases) {
        MediaWorkspace ws;
        const auto manifest = ws.WriteManifest("sounds", std::string(c.line) + "\n");
        const auto run = ws.Generate();
        EXPECT_NE(run.exitCode, 0) << c.line;
        EXPECT_NE(run.output.find(manifest.string() + ":1: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.line << ": " << run.output;
        EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{}) << c.line;
    }
}

} // namespace
