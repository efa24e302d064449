// The phrase decoder switching between the phrase sets the game listens for, on generated speech.
#include "RecogniserFixture.h"

#include "platform/speech/PhraseDecoder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Kind = PhraseDecoder::Event::Kind;
using Noise = SyntheticSpeech::Room::Noise;

class PhraseDecoderTest : public RecogniserFixture {
protected:
    void SetUp() override {
        RecogniserFixture::SetUp();
        std::string error;
        decoder = PhraseDecoder::Load(Tuned(), error);
        ASSERT_TRUE(decoder) << error;
    }

    // The final result for `words` heard with `phrases` expected, in the microphone's blocks.
    std::string Hear(const Strings& phrases, const std::string& words) {
        return HearIn(phrases, words, {}).final;
    }

    struct Heard {
        std::string final = "(none)";
        // Seconds of sound after the end of speech that were fed before the final result.
        double afterSpeech = 0;
    };
    Heard HearIn(const Strings& phrases, const std::string& words, const SyntheticSpeech::Room& room,
                 const SyntheticSpeech::Voice& voice = SyntheticSpeech::Voices().front()) {
        return HearSound(phrases, SyntheticSpeech::Say(words, voice, room));
    }
    // A recording whose speech ends SyntheticSpeech::After seconds before its end.
    Heard HearSound(const Strings& phrases, const std::vector<int16_t>& samples) {
        decoder->SetPhrases(phrases);
        decoder->Start();
        const size_t speechEnd = samples.size() - size_t(SyntheticSpeech::After * SyntheticSpeech::Rate);
        Heard heard;
        size_t fed = 0;
        const auto emit = [&](const PhraseDecoder::Event& e) {
            if (e.kind != Kind::Final) return;
            heard.final = e.text;
            heard.afterSpeech = double(fed > speechEnd ? fed - speechEnd : 0) / SyntheticSpeech::Rate;
        };
        while (fed < samples.size() && decoder->Listening()) {
            const size_t n = std::min<size_t>(1024, samples.size() - fed);
            fed += n;
            decoder->Process(samples.data() + fed - n, n, emit);
        }
        if (decoder->Listening()) fed = samples.size() + SyntheticSpeech::Rate;
        decoder->EndOfAudio("the recording ended", emit);
        return heard;
    }

    std::unique_ptr<PhraseDecoder> decoder;
};

const Strings YesNo = {"yes", "no", "new"};
const Strings Hat = {"hat", "a hat"};

// Words said in a room, a case of the tests below.
struct SaidIn {
    SyntheticSpeech::Room room;
    const char* words;
};

TEST_F(PhraseDecoderTest, ASetHeardBeforeIsSwitchedBackToAndHeardAsBefore) {
    // The first answers teach the decoder the voice; they are not what is checked.
    for (const char* words : {"yes", "a hat", "no"})
        Hear(YesNo, words);
    const size_t kept = decoder->KeptSearches();
    EXPECT_EQ(Hear(YesNo, "yes"), "yes");
    EXPECT_EQ(Hear(Hat, "hat"), "hat");
    // The same set in another order is the same search.
    EXPECT_EQ(Hear({"a hat", "hat", "hat"}, "a hat"), "a hat");
    EXPECT_EQ(Hear(YesNo, "no"), "no");
    EXPECT_EQ(decoder->KeptSearches(), kept + 1);
    EXPECT_EQ(decoder->Phrases(), (std::set<std::string>{"new", "no", "yes"}));
    // What one set expects is no answer while another is listened for.
    EXPECT_EQ(Hear(Hat, "yes"), PhraseDecoder::Unrecognised);
}

TEST_F(PhraseDecoderTest, WithNothingHearableSpeechIsStillAnUtteranceThatAnswersNothing) {
    Hear(YesNo, "yes");
    EXPECT_EQ(decoder->SetPhrases({"zorbulax", "", "  "}), Strings{"zorbulax"});
    EXPECT_TRUE(decoder->Phrases().empty());
    EXPECT_EQ(Hear({"zorbulax"}, "giraffe"), PhraseDecoder::Unrecognised);
    EXPECT_EQ(Hear({}, "a hat"), PhraseDecoder::Unrecognised);
}

// A pack that asks for ever new sets must not make the decoder grow without end.
TEST_F(PhraseDecoderTest, KeptSearchesStayBoundedAndTheNewestStillWorks) {
    const Strings words = {"cat", "dog", "cow", "pig", "duck", "lion", "bus", "car", "train", "boat"};
    size_t most = 0;
    for (int set = 1; set < 300; ++set) {
        Strings phrases;
        for (size_t bit = 0; bit < words.size(); ++bit)
            if (set >> bit & 1) phrases.push_back(words[bit]);
        decoder->SetPhrases(phrases);
        most = std::max(most, decoder->KeptSearches());
    }
    EXPECT_EQ(most, PhraseDecoder::MaxKeptSearches);
    EXPECT_EQ(Hear({"hat", "a hat", "yes"}, "yes"), "yes");
    EXPECT_EQ(Hear(YesNo, "no"), "no");
}

// In a noisy room the voice detector takes the noise after an answer for speech going on;
// the answer must still be over a moment after the child stops, as in a quiet room, even a
// short one that never stands far above a steady noise (pink at 5 dB). (A babble
// that rises and falls like a voice can still hold the end off: at 10 dB, "yes" after the
// clip's end; such rooms are the benchmark's to measure, not this test's.)
TEST_F(PhraseDecoderTest, TheEndOfAnAnswerIsFoundAsSoonInNoiseAsInQuiet) {
    const SaidIn cases[] = {
        {{}, "yes"},
        {{}, "a hat"},
        {{Noise::Pink, 10}, "yes"},
        {{Noise::Pink, 10}, "a hat"},
        {{Noise::Babble, 10}, "a hat"},
        {{Noise::Babble, 5}, "yes"},
        {{Noise::Babble, 5}, "a hat"},
        {{Noise::Pink, 5}, "yes"},
        {{Noise::Pink, 5}, "no"},
        {{Noise::Pink, 5}, "a hat"},
        {{Noise::Pink, 5}, "hat"},
    };
    Hear(YesNo, "yes"); // teaches the decoder the voice
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room.Label() + " " + c.words);
        const bool yesNo = c.words == std::string("yes") || c.words == std::string("no");
        const Heard heard = HearIn(yesNo ? YesNo : Hat, c.words, c.room);
        EXPECT_NE(heard.final, "(none)");
        // The silence that ends an utterance, rounded up to whole blocks, and a block more for
        // the decoder to see it.
        EXPECT_LT(heard.afterSpeech, Tuned().endSilence + 2 * 1024.0 / SyntheticSpeech::Rate);
    }
}

// A noisy room's voice detector can take the noise for speech for a while before the child
// speaks, and the phrases and the free loop would be scored over that noise too. Once the voice
// stands out, the utterance is heard from just before it: as long as the same answer said with
// no more of the room before it (three of these four took a third of a second or more of the
// noise in with them), and taken.
TEST_F(PhraseDecoderTest, TheRoomBeforeTheVoiceIsNotPartOfTheAnswer) {
    const Strings animals = {"cat", "a cat", "pig", "a pig", "cow", "a cow"};
    const SaidIn cases[] = {
        {{Noise::Pink, 10}, "pig"},
        {{Noise::Pink, 10}, "cow"},
        {{Noise::Pink, 5}, "cow"},
        {{Noise::Pink, 5}, "a cow"},
    };
    Hear(YesNo, "yes"); // teaches the decoder the voice
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room.Label() + " " + c.words);
        auto samples = SyntheticSpeech::Noise(1.5, c.room, 12);
        const auto said = SyntheticSpeech::Say(c.words, SyntheticSpeech::Voices().front(), c.room);
        samples.insert(samples.end(), said.begin(), said.end());
        EXPECT_EQ(HearSound(animals, samples).final, c.words);
        const int frames = decoder->LastVerdict().frames;
        EXPECT_EQ(HearIn(animals, c.words, c.room).final, c.words);
        EXPECT_LE(frames, decoder->LastVerdict().frames + 15);
    }
}

// A young voice is heard through a lower frequency scale from its first answer on, an adult's
// as it comes, and each new player's scale is chosen anew.
TEST_F(PhraseDecoderTest, EachPlayersVoiceScaleIsChosenFromTheirFirstAnswers) {
    const auto child = SyntheticSpeech::ChildReportVoices().front();
    const auto adult = SyntheticSpeech::Voices().front();
    for (const auto& voice : {child, adult, child}) {
        SCOPED_TRACE(voice.Label());
        decoder->NewSpeaker();
        EXPECT_EQ(decoder->VoiceScale(), 1.0);
        EXPECT_FALSE(decoder->VoiceScaleChosen());
        // The first answers choose it; whether each is taken is the benchmark's to measure.
        for (const char* words : {"yes", "a hat", "no"})
            HearIn(words == std::string("a hat") ? Hat : YesNo, words, {}, voice);
        EXPECT_TRUE(decoder->VoiceScaleChosen());
        if (voice.semitones > 0)
            EXPECT_LT(decoder->VoiceScale(), 0.85);
        else
            EXPECT_EQ(decoder->VoiceScale(), 1.0);
        // Listening goes on with the set asked for, and what is none of it is still refused.
        EXPECT_EQ(HearIn(YesNo, "a hat", {}, voice).final, PhraseDecoder::Unrecognised);
    }
}

// A player whose first words are no answer at all: the phrases fit such speech badly at every
// scale, one a little less badly than the others by chance, and an adult must not come out of
// it heard as a child.
TEST_F(PhraseDecoderTest, WordsThatAnswerNothingDoNotMoveTheVoiceScale) {
    const auto adult = SyntheticSpeech::Voices().front();
    for (const char* words : {"kangaroo", "elephant", "giraffe"}) {
        SCOPED_TRACE(words);
        EXPECT_EQ(HearIn(YesNo, words, {}, adult).final, PhraseDecoder::Unrecognised);
        EXPECT_EQ(decoder->VoiceScale(), 1.0);
    }
    EXPECT_EQ(HearIn(YesNo, "yes", {}, adult).final, "yes");
    EXPECT_EQ(decoder->VoiceScale(), 1.0);
}

// In a noisy room the scales' fits say more of the noise than of the voice: a child heard only
// there keeps the first scale rather than one the noise picked.
TEST_F(PhraseDecoderTest, ANoisyRoomDoesNotMoveTheVoiceScale) {
    const auto child = SyntheticSpeech::ChildReportVoices().front();
    decoder->NewSpeaker();
    for (const char* words : {"yes", "a hat", "no"})
        HearIn(words == std::string("a hat") ? Hat : YesNo, words, {Noise::Pink, 10}, child);
    EXPECT_TRUE(decoder->VoiceScaleChosen());
    EXPECT_EQ(decoder->VoiceScale(), 1.0);
}

// A noisy room has its own margin, and its own bar for a phrase beside a near word that fits
// better: the same utterance is judged by the quiet room's in quiet and by the noisy room's in
// noise.
TEST_F(PhraseDecoderTest, ANoisyRoomIsHeldToItsOwnMarginAndBar) {
    const SyntheticSpeech::Room quiet, noisy{Noise::Pink, 10};
    const auto margins = [](RecogniserSettings& s, double quietMargin, double noisyMargin) {
        s.acceptMargin = quietMargin;
        s.noisyAcceptMargin = noisyMargin;
    };
    // "nose" is heard as itself beside the phrases, and the phrases alone would take it as "no".
    const auto bars = [](RecogniserSettings& s, double quietBar, double noisyBar) {
        s.rivalWords = {"nose"};
        s.rivalWeight = 1;
        s.acceptMargin = s.noisyAcceptMargin = -1000;
        s.rivalBar = quietBar;
        s.noisyRivalBar = noisyBar;
    };
    const struct {
        const char* words;
        std::function<void(RecogniserSettings&)> set;
        const char* inQuiet;
        const char* inNoise;
    } cases[] = {
        {"yes", [&](auto& s) { margins(s, -1000, 1000); }, "yes", PhraseDecoder::Unrecognised},
        {"yes", [&](auto& s) { margins(s, 1000, -1000); }, PhraseDecoder::Unrecognised, "yes"},
        {"nose", [&](auto& s) { bars(s, -1000, 1000); }, "no", PhraseDecoder::Unrecognised},
        {"nose", [&](auto& s) { bars(s, 1000, -1000); }, PhraseDecoder::Unrecognised, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.words) + " to be heard as " + c.inQuiet);
        auto settings = Tuned();
        c.set(settings);
        settings.voiceScales = {1.0};
        std::string error;
        decoder = PhraseDecoder::Load(settings, error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(HearIn(YesNo, c.words, quiet).final, c.inQuiet);
        EXPECT_EQ(HearIn(YesNo, c.words, noisy).final, c.inNoise);
    }
}

// Children learning English are taught to answer in a sentence ("It's a hat."): the answer
// after a lead-in is heard as the answer, and a lead-in the dictionary cannot spell leaves the
// others working. In a noisy room, where the room passes for a lead-in, a bare answer is still
// heard as itself. A lead-in said alone answers nothing.
TEST_F(PhraseDecoderTest, AnAnswerAfterALeadInIsHeardAsTheAnswer) {
    auto settings = Tuned();
    settings.leadIns = {"it's", "that is", "zzyzxq"};
    std::string error;
    decoder = PhraseDecoder::Load(settings, error);
    ASSERT_TRUE(decoder) << error;
    const auto child = SyntheticSpeech::ChildVoices()[3];
    const SyntheticSpeech::Room quiet, noisy{Noise::Pink, 10};
    const SaidIn cases[] = {{quiet, "it's a hat"}, {quiet, "that is a hat"}, {noisy, "a hat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.words) + " in " + c.room.Label());
        EXPECT_EQ(HearIn(Hat, c.words, c.room, child).final, "a hat");
    }
    const auto alone = HearIn(Hat, "that is", quiet, child).final;
    EXPECT_TRUE(alone == "(none)" || alone == PhraseDecoder::Unrecognised) << alone;
}

// The margin an answer is taken by is not the whole utterance's alone: the frames the answer's
// words span weigh in too. A bar set between the whole utterance's margin and the blend is met
// or missed as the blend says, which the whole utterance's margin would decide the other way.
TEST_F(PhraseDecoderTest, AnAnswerIsTakenByItsMarginBlendedWithThatOfItsOwnFrames) {
    const double weight = 3;
    auto settings = Tuned();
    settings.voiceScales = {1.0};
    settings.ownFramesWeight = weight;
    settings.acceptMargin = settings.noisyAcceptMargin = -1000;
    std::string error;
    decoder = PhraseDecoder::Load(settings, error);
    ASSERT_TRUE(decoder) << error;
    ASSERT_EQ(HearIn(YesNo, "yes", {}).final, "yes");
    const auto heard = decoder->LastVerdict();
    ASSERT_TRUE(std::isfinite(heard.ownMargin));
    const double blend = heard.Blend(weight);
    // Where the two margins agree, no bar tells them apart.
    ASSERT_GT(std::abs(blend - heard.margin), 0.2);

    settings.acceptMargin = settings.noisyAcceptMargin = (heard.margin + blend) / 2;
    decoder = PhraseDecoder::Load(settings, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(HearIn(YesNo, "yes", {}).final, blend > heard.margin ? "yes" : PhraseDecoder::Unrecognised);
    EXPECT_DOUBLE_EQ(decoder->LastVerdict().margin, heard.margin);
}

// The model decides: sound cleaned of its noise is heard right only by a model that learnt
// from sound cleaned the same way, and its folder says whether it did.
TEST_F(PhraseDecoderTest, CleansTheSoundOnlyForAModelThatLearntFromCleanedSound) {
    namespace fs = std::filesystem;
    const auto tuned = Tuned();
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        const fs::path folder = fs::path(testing::TempDir()) / ("zandor-model-" + std::to_string(marked));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_directory_symlink(fs::absolute(tuned.modelDir / "en-us"), folder / "en-us");
        fs::create_symlink(fs::absolute(tuned.modelDir / "cmudict-en-us.dict"),
                           folder / "cmudict-en-us.dict");
        if (marked) std::ofstream(folder / PhraseDecoder::SuppressedMark) << "cleaned\n";
        auto settings = tuned;
        settings.modelDir = folder;
        std::string error;
        decoder = PhraseDecoder::Load(settings, error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(decoder->SuppressesNoise(), marked);
        EXPECT_EQ(HearIn(YesNo, "yes", {}).final, "yes");
        fs::remove_all(folder);
    }
}

} // namespace
