// The phrase decoder switching between the phrase sets the game listens for, on generated speech.
#include "RecogniserFixture.h"

#include "platform/speech/PhraseDecoder.h"

namespace {

using Kind = PhraseDecoder::Event::Kind;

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
        decoder->SetPhrases(phrases);
        decoder->Start();
        const auto samples = SyntheticSpeech::Say(words, SyntheticSpeech::Voices().front());
        std::string final = "(none)";
        const auto emit = [&](const PhraseDecoder::Event& e) {
            if (e.kind == Kind::Final) final = e.text;
        };
        for (size_t at = 0; at < samples.size() && decoder->Listening(); at += 1024)
            decoder->Process(samples.data() + at, std::min<size_t>(1024, samples.size() - at), emit);
        decoder->EndOfAudio("the recording ended", emit);
        return final;
    }

    std::unique_ptr<PhraseDecoder> decoder;
};

const Strings YesNo = {"yes", "no", "new"};
const Strings Hat = {"hat", "a hat"};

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

} // namespace
