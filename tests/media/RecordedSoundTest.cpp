// The recorded sounds: the content pack's animals and instruments are the Tux Paint stamps'
// recordings, and a recording line of a manifest is checked before anything is made.
#include "MediaWorkspace.h"

#include "tools/mediagen/WavInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const std::filesystem::path Stamps = ZANDOR_TUXPAINT_STAMPS;

// The stamp's recording decoded plainly, at the clips' rate, with none of the generator's
// trimming and levelling.
std::vector<float> Decoded(const MediaWorkspace& ws, const std::string& stamp) {
    const auto out = ws.Root() / (std::filesystem::path(stamp).stem().string() + ".wav");
    const auto run = MediaGen::ProcessRunner::Run(
        ZANDOR_SOX, {(Stamps / stamp).string(), "-r", "22050", "-c", "1", "-b", "16", out.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto info = MediaGen::WavInfo::Read(out, true);
    return info ? info->samples : std::vector<float>{};
}

std::vector<float> Clip(const std::filesystem::path& file) {
    const auto info = MediaGen::WavInfo::Read(file, true);
    EXPECT_TRUE(info) << file;
    return info ? info->samples : std::vector<float>{};
}

// The normalised correlation of `clip` with `recording` shifted by `shift` samples.
double Correlation(const std::vector<float>& clip, const std::vector<float>& recording, long shift) {
    double cross = 0, a = 0, b = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        const long j = static_cast<long>(i) + shift;
        if (j < 0 || j >= static_cast<long>(recording.size())) continue;
        cross += double(clip[i]) * recording[j];
        a += double(clip[i]) * clip[i];
        b += double(recording[j]) * recording[j];
    }
    return a > 0 && b > 0 ? cross / std::sqrt(a * b) : 0;
}

// Every eighth sample's neighbourhood averaged, to find the shift with a sixty-fourth of the work.
constexpr long Coarseness = 8;
std::vector<float> Coarse(const std::vector<float>& samples) {
    std::vector<float> out;
    for (size_t i = 0; i + Coarseness <= samples.size(); i += Coarseness) {
        float sum = 0;
        for (long k = 0; k < Coarseness; ++k)
            sum += samples[i + k];
        out.push_back(sum / Coarseness);
    }
    return out;
}

// The best normalised correlation of `clip` with `recording` over shifts of up to half a
// second either way (the generator trims the silence at the start): 1 for the same sound at
// any level (the highpass and the fades at the ends take it a little below), near 0 for
// unrelated sounds. The shift is found on coarse copies, then refined.
double Likeness(const std::vector<float>& clip, const std::vector<float>& recording) {
    const auto coarseClip = Coarse(clip), coarseRecording = Coarse(recording);
    long bestShift = 0;
    double best = -1;
    for (long shift = -22050 / 2 / Coarseness; shift <= 22050 / 2 / Coarseness; ++shift)
        if (const double c = Correlation(coarseClip, coarseRecording, shift); c > best) {
            best = c;
            bestShift = shift;
        }
    best = 0;
    for (long shift = (bestShift - 1) * Coarseness; shift <= (bestShift + 1) * Coarseness; ++shift)
        best = std::max(best, Correlation(clip, recording, shift));
    return best;
}

struct Recorded {
    const char* clip;  // in the content pack
    const char* stamp; // in the stamps' folder
};

TEST(MediaRecordings, ThePacksAnimalsAndInstrumentsAreTheStampsRecordings) {
    const Recorded cases[] = {
        {"Audio/SFX/Guess/Animals/cow.wav", "animals/mammals/bovines/cow.ogg"},
        {"Audio/SFX/Guess/Animals/dog.wav", "animals/mammals/dogs/dog.ogg"},
        {"Audio/SFX/Guess/Animals/duck.wav", "animals/birds/duck.ogg"},
        {"Audio/SFX/Guess/Animals/pig.wav", "animals/mammals/pig.ogg"},
        {"Audio/SFX/Guess/Music/violin.wav", "hobbies/music/string/violin.ogg"},
        {"Audio/SFX/toilet_flush.wav", "household/toilet.ogg"},
    };
    MediaWorkspace ws;
    const std::filesystem::path content = ZANDOR_CONTENT_DIR;
    const auto otherAnimal = Decoded(ws, "animals/mammals/equines/horse.ogg");
    for (const auto& c : cases) {
        const auto clip = Clip(content / c.clip);
        ASSERT_GT(clip.size(), 22050u / 10) << c.clip;
        EXPECT_GT(Likeness(clip, Decoded(ws, c.stamp)), 0.8) << c.clip << " is not " << c.stamp;
        // The measure tells sounds apart: another animal's recording is nothing like it.
        EXPECT_LT(Likeness(clip, otherAnimal), 0.3) << c.clip;
    }
}

TEST(MediaRecordings, ARecordingIsTrimmedLevelledAndCut) {
    MediaWorkspace ws;
    ws.WriteManifest("sounds", "Audio/cow | recording animals/mammals/bovines/cow.ogg\n"
                               "Audio/short | recording animals/birds/duck.ogg 0.5\n");
    const auto run = ws.Generate({"--recordings", Stamps.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto cow = MediaGen::WavInfo::Read(ws.Output("Audio/cow.wav"));
    ASSERT_TRUE(cow);
    EXPECT_EQ(cow->rate, 22050);
    EXPECT_EQ(cow->channels, 1);
    EXPECT_NEAR(cow->peak, 0.89, 0.02) << "levelled to -1 dB";
    const auto duck = MediaGen::WavInfo::Read(ws.Output("Audio/short.wav"));
    ASSERT_TRUE(duck);
    // Half a second of sound and the padding around it.
    EXPECT_NEAR(duck->Seconds(), 0.5 + 0.07, 0.01);
}

struct BadRecording {
    const char* line;
    const char* message;
};

TEST(MediaRecordings, BadRecordingLinesNameTheFault) {
    const BadRecording cases[] = {
        {"a | recording animals/none.ogg", "comes from the Debian package tuxpaint-stamps-default"},
        {"a | recording ../../etc/passwd", "may not contain \".\" or \"..\" parts"},
        {"a | recording /usr/share/tuxpaint/stamps/animals/mammals/pig.ogg", "is absolute"},
        {"a | recording", "recording takes a file"},
        {"a | recording animals/mammals/pig.ogg 0", "outside 0.001"},
    };
    for (const auto& c : cases) {
        MediaWorkspace ws;
        const auto manifest = ws.WriteManifest("sounds", std::string(c.line) + "\n");
        const auto run = ws.Generate({"--recordings", Stamps.string()});
        EXPECT_NE(run.exitCode, 0) << c.line;
        EXPECT_NE(run.output.find(manifest.string() + ":1: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.line << ": " << run.output;
        EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{}) << c.line;
    }
}

} // namespace
