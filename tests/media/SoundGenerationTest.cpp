/*
 * Generates one WAV per sound description, loads each through the engine's AudioClip and measures
 * the samples; a separate test checks note names against their frequencies. The suite runs the
 * generator once, and SetUp stops a test when that run failed. Peak and Pitch do the measuring:
 * Peak finds silence and clicks, Pitch counts cycles, and the tests hand them sample ranges worked
 * out from the 22050 Hz rate.
 */
#include "MediaWorkspace.h"

#include "engine/audio/AudioClip.h"
#include "tools/mediagen/NoteName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct SoundCase {
    const char* name;
    const char* description;
    double seconds;
};

// Each length follows from its description: the melody's 0.25 + 0.25 + 0.5 gives 1.0, rest
// included. The last case puts a space after the comma.
const SoundCase Cases[] = {
    {"tone", "tone 440 0.5", 0.5},
    {"chord", "chord 523.25,659.26,783.99 0.8", 0.8},
    {"noise", "noise 0.3", 0.3},
    {"sweep", "sweep 300 900 0.6", 0.6},
    {"melody", "melody C5:0.25,R:0.25,E5:0.5", 1.0},
    {"spaced", "melody G4:0.2, A4:0.2", 0.4},
};

class MediaSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workspace = std::make_unique<MediaWorkspace>();
        std::string manifest;
        for (const auto& c : Cases)
            manifest += std::string("Audio/Sfx/") + c.name + " | " + c.description + "\n";
        workspace->WriteManifest("sounds", manifest);
        result = workspace->Generate();
    }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { ASSERT_EQ(result.exitCode, 0) << result.output; }

    static std::shared_ptr<Engine::AudioClip> Load(const std::string& name) {
        return Engine::AudioClip::LoadResource(workspace->Output("Audio/Sfx/" + name + ".wav"), name);
    }

    static inline std::unique_ptr<MediaWorkspace> workspace;
    static inline MediaGen::ProcessResult result;
};

// The range is half open and clamped to the clip's end; an empty one gives 0.
float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The pitch of a plain tone over a stretch: whole cycles between its first and last upward
// crossing. A crossing counts only from below -Hysteresis to above +Hysteresis, so the dither
// sox adds where a note fades to nothing counts as no cycle, and the fades themselves, which
// may stay under it, take no time from the count.
double Pitch(const std::vector<float>& samples, size_t from, size_t to, int rate) {
    constexpr float Hysteresis = 0.01f;
    int crossings = 0;
    size_t first = 0, last = 0;
    bool below = false;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        if (samples[i] < -Hysteresis) {
            below = true;
        } else if (below && samples[i] > Hysteresis) {
            // The signal has to dip below the lower threshold again before another crossing
            // counts.
            below = false;
            if (crossings++ == 0) first = i;
            last = i;
        }
    }
    // A single crossing spans no whole cycle and would make the divisor 0. Three crossings at
    // samples 100, 150 and 200 are two cycles in 100 samples: 2 * 22050 / 100 = 441 Hz.
    if (crossings < 2) return 0;
    return (crossings - 1) * double(rate) / double(last - first);
}

TEST_F(MediaSounds, EachKindLastsAsLongAsAskedAndFadesInAndOut) {
    for (const auto& c : Cases) {
        const auto clip = Load(c.name);
        EXPECT_EQ(clip->Frequency(), 22050) << c.name;
        EXPECT_NEAR(clip->Length(), c.seconds, 0.001) << c.name;
        const auto& s = clip->Samples();
        const size_t edge = 22050 / 1000; // 1 ms
        EXPECT_GT(Peak(s, 0, s.size()), 0.1f) << c.name << " is silent";
        EXPECT_LT(Peak(s, 0, edge), 0.1f) << c.name << " starts with a click";
        EXPECT_LT(Peak(s, s.size() - edge, s.size()), 0.1f) << c.name << " ends with a click";
    }
}

TEST_F(MediaSounds, ToneAndMelodyPlayTheirPitches) {
    const auto tone = Load("tone");
    EXPECT_NEAR(Pitch(tone->Samples(), 0, tone->Samples().size(), 22050), 440, 440 * 0.02);

    // C5 for a quarter second, a quarter second of rest, then E5.
    const auto melody = Load("melody");
    const auto& s = melody->Samples();
    const size_t quarter = 22050 / 4;
    EXPECT_NEAR(Pitch(s, 0, quarter, 22050), 523.25, 523.25 * 0.03);
    // A quarter second is 5512 samples, so the rest is read from 5522 to 11014; the margin of 10
    // keeps the neighbouring notes out.
    EXPECT_LT(Peak(s, quarter + 10, 2 * quarter - 10), 0.001f) << "the rest is not silent";
    EXPECT_NEAR(Pitch(s, 2 * quarter, 4 * quarter, 22050), 659.26, 659.26 * 0.03);
}

struct NoteCase {
    const char* name;
    double hz;
};

TEST(MediaNotes, NamesGiveEqualTemperedFrequencies) {
    // Each semitone multiplies by the twelfth root of 2, counted from A4 at 440 Hz: C5 lies three
    // above, 440 * 2^(3/12) = 523.251.
    const NoteCase cases[] = {{"A4", 440.0},  {"C5", 523.251}, {"F#4", 369.994}, {"Bb3", 233.082},
                              {"C0", 16.352}, {"B8", 7902.13}, {"E2", 82.407}};
    for (const auto& c : cases) {
        const auto hz = MediaGen::NoteName::Frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
    }
    // Refused are a letter past G, octave 9, lower case, a missing octave, two accidentals at
    // once, and R, which is a rest in a melody but no note.
    for (const char* bad : {"H4", "C9", "c4", "C#", "", "C#b4", "R", "A44"})
        EXPECT_FALSE(MediaGen::NoteName::Frequency(bad)) << bad;
}

} // namespace
