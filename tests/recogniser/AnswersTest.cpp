// Every answer the default content accepts and twenty unrelated phrases, said in both voices,
// heard by the real recogniser and judged by the real chat manager, as in play: the pet asks,
// listens 0.7 s later, and the child answers.
#include "RecogniserFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"

#include "platform/dialogue/ChoiceRequest.h"
#include "platform/speech/PhraseDecoder.h"

#include <algorithm>
#include <sstream>

namespace {

using Voice = SyntheticSpeech::Voice;

class AnswersTest : public RecogniserFixture, public ::testing::WithParamInterface<Voice> {
protected:
    void SetUp() override {
        RecogniserFixture::SetUp();
        MakeRecogniser();
        AddChatManager();
        Frame();
    }

    // Whether the chat manager took `words` as the answer to `question`.
    bool AnswersQuestion(const std::shared_ptr<Zandor::Data::ItemQuestion>& question,
                         const std::string& words) {
        Reset();
        chat->selectedQuestion = question;
        const size_t mark = log.size();
        chat->OnStartRecordingPressed();
        EXPECT_TRUE(RunUntil([&] { return Logged("DoStartRecording - selectedQuestion True", mark); }, 2));
        Say(words, GetParam());
        EXPECT_TRUE(RunUntil(
            [&] { return Logged("AnswerQuestion True", mark) || Logged("AnswerQuestion False", mark); }, 12))
            << words;
        return Logged("AnswerQuestion True", mark);
    }

    // The option a yes/no choice of a chat tree took for `words`, or -1 when the pet asked again.
    int ChoiceFor(const std::string& words) {
        Reset();
        int selected = -1;
        DialogueEngine::ChoiceRequest choice;
        choice.options = {{"yes", 0}, {"no", 1}};
        choice.onSelect = [&selected](int index) { selected = index; };
        const size_t mark = log.size();
        chat->OnMultipleChoiceRequest(choice);
        EXPECT_TRUE(RunUntil([&] { return Logged("DoStartRecording - selectedInfo True", mark); }, 2));
        Say(words, GetParam());
        const bool decided = RunUntil(
            [&] {
                return selected >= 0 ||
                       std::any_of(log.begin() + long(mark), log.end(),
                                   [](const std::string& l) { return l.rfind("ONERROR >> ", 0) == 0; });
            },
            12);
        EXPECT_TRUE(decided) << words;
        return selected;
    }

    void Reset() {
        chat->StopChat();
        chat->selectedInfo.reset();
        chat->selectedQuestion.reset();
        chat->standbyChecking = false;
        chat->tryCounter = 0;
        recogniser->StopListeningIfActive();
        Run(0.1);
        TakeHeard();
    }
};

TEST_P(AnswersTest, YesAndNoChooseTheirOptions) {
    EXPECT_EQ(ChoiceFor("yes"), 0);
    EXPECT_EQ(ChoiceFor("no"), 1);
    EXPECT_EQ(ChoiceFor("yes"), 0);
}

// Synthetic speech is not a child's, and a few answers ("ship", "glove") fit the model so badly
// that they are refused as speech the question does not expect. Each question listens only for
// its own answers, so none is taken for another question's ("hat" for "cat"), and nearly all
// get through: a recogniser listening for every phrase of the content falls well below this.
// The benchmark reports the exact rate.
TEST_P(AnswersTest, NearlyEveryAcceptedAnswerIsTakenForItsQuestion) {
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    ASSERT_TRUE(game);
    int said = 0, taken = 0;
    std::ostringstream missed;
    for (const auto* themes : {&game->GuessGame, &game->QuizGame}) {
        for (const auto& theme : *themes) {
            for (const auto& question : theme->items) {
                for (const auto& answer : question->answers) {
                    ++said;
                    if (AnswersQuestion(question, answer))
                        ++taken;
                    else
                        missed << " \"" << answer << "\"";
                }
            }
        }
    }
    ASSERT_GT(said, 50);
    EXPECT_GE(100 * taken, 92 * said) << taken << " of " << said << " taken; missed:" << missed.str();
}

TEST_P(AnswersTest, UnrelatedPhrasesAnswerNothing) {
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    ASSERT_TRUE(game);
    std::vector<std::shared_ptr<Zandor::Data::ItemQuestion>> questions;
    for (const auto* themes : {&game->GuessGame, &game->QuizGame})
        for (const auto& theme : *themes)
            questions.insert(questions.end(), theme->items.begin(), theme->items.end());
    ASSERT_FALSE(questions.empty());
    // Each voice takes the phrases to other questions, so that the two reach twice as many.
    size_t next = GetParam().Label() == SyntheticSpeech::Voices().front().Label() ? 0 : questions.size() / 2;
    for (const auto& phrase : SyntheticSpeech::UnrelatedPhrases()) {
        SCOPED_TRACE(phrase);
        EXPECT_EQ(ChoiceFor(phrase), -1);
        // The one result that is no phrase of the content is the unrecognised marker.
        for (const auto& line : heard) {
            EXPECT_NE(line.rfind("partial ", 0), 0u) << line;
            if (line.rfind("final ", 0) == 0) {
                EXPECT_EQ(line, "final " + std::string(PhraseDecoder::Unrecognised));
            }
        }
        const auto& question = questions[next++ % questions.size()];
        EXPECT_FALSE(AnswersQuestion(question, phrase)) << "taken for " << question->id;
    }
}

INSTANTIATE_TEST_SUITE_P(Voices, AnswersTest, ::testing::ValuesIn(SyntheticSpeech::Voices()),
                         [](const ::testing::TestParamInfo<Voice>& info) { return info.param.TestName(); });

} // namespace
