/*
 * Has the generator turn manifest lines into speech and checks the clips by loudness and length,
 * since the words themselves are not recognised. Each such test writes a voice manifest into its
 * own workspace, runs the generator, asserts a zero exit code and loads the WAVs through LoadClip,
 * which checks their headers first. One table test calls PetVoice directly, without generating
 * anything, to see which texts count as words and which engine speaks them.
 */
#include "MediaWorkspace.h"

#include "engine/audio/AudioClip.h"
#include "tools/mediagen/PetVoice.h"
#include "tools/mediagen/WavInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// Root mean square of the samples, a measure of loudness over the whole clip: 0.5 and -0.5 give
// 0.5, where a plain mean would give 0. An empty clip gives 0 instead of a division by zero.
double Rms(const Engine::AudioClip& clip) {
    double sum = 0;
    for (float s : clip.Samples())
        sum += double(s) * s;
    return clip.Samples().empty() ? 0 : std::sqrt(sum / clip.Samples().size());
}

// The clip as the game loads it, after checking the header the game relies on.
std::shared_ptr<Engine::AudioClip> LoadClip(const std::filesystem::path& file) {
    const auto info = MediaGen::WavInfo::Read(file);
    EXPECT_TRUE(info) << file << " is not a WAV file";
    // A function that returns a value can't use the fatal ASSERT macros, so an unreadable header
    // is only recorded above and the fields are guarded here.
    if (info) {
        // Format 1 is uncompressed integer PCM.
        EXPECT_EQ(info->format, 1) << file;
        EXPECT_EQ(info->bits, 16) << file;
        EXPECT_EQ(info->channels, 1) << file;
        EXPECT_EQ(info->rate, 22050) << file;
    }
    return Engine::AudioClip::LoadResource(file, file.stem().string());
}

TEST(MediaVoice, LineBecomesAudibleSpeechOfPlausibleLength) {
    MediaWorkspace ws;
    ws.WriteManifest("voice", "Audio/Voice/short | Yes!\n"
                              "Audio/Voice/long | Hello! Do you want to play with me today?\n");
    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("espeak-ng"), std::string::npos)
        << "festival says plain English: " << run.output;
    const auto shortClip = LoadClip(ws.Output("Audio/Voice/short.wav"));
    const auto longClip = LoadClip(ws.Output("Audio/Voice/long.wav"));
    EXPECT_GT(Rms(*shortClip), 0.02);
    EXPECT_GT(Rms(*longClip), 0.02);
    // Nine words at a child-friendly pace, and one word, with little silence around.
    EXPECT_GT(longClip->Length(), 2.0f);
    EXPECT_LT(longClip->Length(), 6.0f);
    EXPECT_GT(shortClip->Length(), 0.2f);
    EXPECT_LT(shortClip->Length(), 1.5f);
}

TEST(MediaVoice, HashInsideTheTextIsSpokenOnlyAWholeLineIsAComment) {
    MediaWorkspace ws;
    ws.WriteManifest("voice", "# the pet boasts\n"
                              "  # so do we\n"
                              "Audio/Voice/start | We are\n"
                              "Audio/Voice/boast | We are #1 # today\n");
    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both texts open with the same two words; if the text were cut at the first #, the two clips
    // would last about the same.
    EXPECT_GT(LoadClip(ws.Output("Audio/Voice/boast.wav"))->Length(),
              LoadClip(ws.Output("Audio/Voice/start.wav"))->Length() * 1.5f);
    // The whole list is compared, so a file made from one of the comment lines, the indented one
    // included, would fail here.
    EXPECT_EQ(ws.OutputFiles(), (std::vector<std::string>{"Audio/Voice/boast.wav", "Audio/Voice/start.wav"}));
}

// Manifest text is only ever said: quotes, shell syntax and option-like words reach
// festival as text in a file and espeak-ng as one argument, and never run anything or pick
// an option.
TEST(MediaVoice, TextWithShellSyntaxOrOptionsIsOnlySpoken) {
    MediaWorkspace ws;
    // Each text but the one starting with --version names this file, so it would appear if such a
    // text ran as a command or was taken as an output option.
    const auto canary = ws.Root() / "canary";
    const auto keep = ws.Root() / "keep";
    std::filesystem::create_directory(keep);
    std::ofstream(keep / "file") << "still here";
    const std::string texts[] = {
        "it's \"fun\"; touch " + canary.string() + "; rm -rf " + keep.string(),
        "$(touch " + canary.string() + ") and `touch " + canary.string() + "`",
        "-w " + canary.string() + " hello",
        "--version of the story",
        "it's 'fun' | touch " + canary.string() + " && echo > " + canary.string(),
    };
    // The measure for the lengths below: the first and last tricky texts begin with this word, so
    // cutting them short there would give a clip about this long.
    std::string manifest = "Audio/Voice/plain | it's\n";
    for (size_t i = 0; i < std::size(texts); ++i)
        manifest += "Audio/Voice/tricky" + std::to_string(i) + " | " + texts[i] + "\n";
    ws.WriteManifest("voice", manifest);

    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(canary));
    EXPECT_TRUE(std::filesystem::exists(keep / "file"));
    const auto plain = LoadClip(ws.Output("Audio/Voice/plain.wav"));
    for (size_t i = 0; i < std::size(texts); ++i) {
        const auto clip = LoadClip(ws.Output("Audio/Voice/tricky" + std::to_string(i) + ".wav"));
        EXPECT_GT(Rms(*clip), 0.02) << texts[i];
        // The whole text is said, not just what comes before a quote or a semicolon.
        EXPECT_GT(clip->Length(), plain->Length() * 1.5f) << texts[i];
    }
}

struct SpokenAs {
    const char* text;
    bool word;
    MediaGen::PetVoice::Engine engine;
};

// Festival says everything it has English for; a word on its own is said as a word.
TEST(MediaVoice, EachTextGetsItsEngineAndPace) {
    using E = MediaGen::PetVoice::Engine;
    // The two answers are independent: café is a word, yet its accent sends it to espeak-ng. Two
    // plain words still count as a word, while three words, or punctuation, make a line in these
    // cases.
    const SpokenAs cases[] = {
        {"corn", true, E::Festival},
        {"teddy bear", true, E::Festival},
        {"Good job!", false, E::Festival},
        {"Bye bye!", false, E::Festival},
        {"ice cream cone", false, E::Festival},
        {"Yes, please", false, E::Festival},
        {"caf\xC3\xA9", true, E::Espeak},
        {"Na\xC3\xAFve and happy.", false, E::Espeak},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MediaGen::PetVoice::IsWord(c.text), c.word) << c.text;
        EXPECT_EQ(MediaGen::PetVoice::EngineFor(c.text), c.engine) << c.text;
    }
}

TEST(MediaVoice, WordsAreSaidSlowerThanLinesAndTextFestivalCannotSayStillSpeaks) {
    MediaWorkspace ws;
    // The first two texts differ only in the full stop, which turns a word into a line, so a
    // difference in length comes from the pace.
    ws.WriteManifest("voice", "Audio/Voice/word | watermelon\n"
                              "Audio/Voice/line | watermelon.\n"
                              "Audio/Voice/accented | Caf\xC3\xA9 au lait, s'il vous pla\xC3\xAEt.\n");
    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("; 1 texts said by espeak-ng"), std::string::npos) << run.output;
    const auto word = LoadClip(ws.Output("Audio/Voice/word.wav"));
    const auto line = LoadClip(ws.Output("Audio/Voice/line.wav"));
    EXPECT_GT(word->Length(), line->Length() * 1.08f);
    const auto accented = LoadClip(ws.Output("Audio/Voice/accented.wav"));
    EXPECT_GT(Rms(*accented), 0.02);
    EXPECT_GT(accented->Length(), 1.0f);
}

} // namespace
