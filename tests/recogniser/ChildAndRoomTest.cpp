// The real recogniser and chat manager with a young child's voice, a child who answers before
// the pet has opened its ears, and a noisy room where nobody answers.
#include "RecogniserFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"

#include <algorithm>

namespace {

using Room = SyntheticSpeech::Room;

class ChildAndRoomTest : public RecogniserFixture {
protected:
    void SetUp() override {
        RecogniserFixture::SetUp();
        MakeRecogniser();
        AddChatManager();
        Frame();
    }

    // The standby question as the pet asks it: its line has ended (and stopped listening, as
    // every line does) and listening opens 0.7 s later. Returns the log's length at the question.
    size_t AskStandby() {
        chat->StopChat();
        recogniser->StopListeningIfActive();
        chat->standbyChecking = true;
        chat->tryCounter = 0;
        TakeHeard();
        const size_t mark = log.size();
        chat->OnFinishCallForStandby();
        return mark;
    }

    // How the chat manager took the standby answer: "yes", "no", or "" when the pet asked again.
    std::string StandbyAnswer(size_t mark) {
        std::string answer;
        const bool decided = RunUntil(
            [&] {
                for (auto l = log.begin() + long(std::min(mark, log.size())); l != log.end(); ++l) {
                    if (*l == "OnStandbyConfirmation yes") answer = "yes";
                    if (*l == "OnStandbyConfirmation no") answer = "no";
                    if (!answer.empty() || l->rfind("ONERROR >> ", 0) == 0) return true;
                }
                return false;
            },
            12);
        EXPECT_TRUE(decided);
        return answer;
    }

    bool Opened(size_t mark) const { return Logged("DoStartRecording - selectedQuestion False", mark); }
};

// Young voices held apart from the settings' tuning, each a new player: a child is taken at
// its word the first time, not asked again and again.
class AChildLikeVoice : public ChildAndRoomTest,
                        public testing::WithParamInterface<SyntheticSpeech::Voice> {};

TEST_P(AChildLikeVoice, AnswersTheStandbyQuestionYesAndNo) {
    for (const char* words : {"yes", "no", "yes"}) {
        SCOPED_TRACE(words);
        const size_t mark = AskStandby();
        ASSERT_TRUE(RunUntil([&] { return Opened(mark); }, 2));
        Say(words, GetParam());
        EXPECT_EQ(StandbyAnswer(mark), words);
    }
}

// Words that sound like "no", said once the first answers have settled how the child is heard:
// the pet asks again instead of taking them for it.
TEST_P(AChildLikeVoice, WordsThatSoundLikeNoAreNotTakenForIt) {
    for (const char* words : {"yes", "no", "yes", "nose", "snow", "hello"}) {
        SCOPED_TRACE(words);
        const size_t mark = AskStandby();
        ASSERT_TRUE(RunUntil([&] { return Opened(mark); }, 2));
        Say(words, GetParam());
        const std::string answer = StandbyAnswer(mark);
        if (words == std::string("yes") || words == std::string("no"))
            EXPECT_EQ(answer, words);
        else
            EXPECT_EQ(answer, "");
    }
}

INSTANTIATE_TEST_SUITE_P(HeldApart, AChildLikeVoice, testing::ValuesIn(SyntheticSpeech::ChildReportVoices()),
                         [](const auto& info) { return info.param.TestName(); });

// The child answers the moment the question ends: the speech starts 0.3 s before listening
// opens, so that most of a short word is over by then.
TEST_F(ChildAndRoomTest, AnAnswerBegunBeforeListeningOpensIsHeardWhole) {
    const auto& voice = SyntheticSpeech::Voices().front();
    // The recording's speech starts LeadIn seconds into it, and listening opens 0.7 s after
    // the question: the recording starts this long before the question is done.
    const double early = 0.3;
    const double before = SyntheticSpeech::LeadIn + early - 0.7;
    for (const char* words : {"yes", "no"}) {
        SCOPED_TRACE(words);
        chat->StopChat();
        Say(words, voice);
        Run(before);
        const size_t mark = AskStandby();
        EXPECT_EQ(StandbyAnswer(mark), words);
    }

    // A question's answer of several words keeps its first one.
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    std::shared_ptr<Zandor::Data::ItemQuestion> rocket;
    for (const auto* themes : {&game->GuessGame, &game->QuizGame})
        for (const auto& theme : *themes)
            for (const auto& item : theme->items)
                if (std::count(item->answers.begin(), item->answers.end(), "a rocket")) rocket = item;
    ASSERT_TRUE(rocket) << "the content has no question answered \"a rocket\"";
    chat->StopChat();
    recogniser->StopListeningIfActive();
    chat->standbyChecking = false;
    chat->selectedQuestion = rocket;
    Say("a rocket", voice);
    Run(before);
    const size_t mark = log.size();
    chat->OnStartRecordingPressed();
    EXPECT_TRUE(RunUntil([&] { return Logged("AnswerQuestion True", mark); }, 8));
    EXPECT_TRUE(Logged("OnFinalResult a rocket", mark) || Logged("OnPartialResult a rocket", mark));
}

// Nobody speaks, and the room hums or chatters at the level of the 5 dB benchmark: the pet
// hears no answer, and in the end says that nothing was said. Other talkers rise above their
// own floor like a voice every moment, and each stretch of their talk fits other words. Heard
// over every question, 14 of 39 stretches were taken for an answer before a babble had to stand
// clear of its floor; these five were among them, and 3 others still are (the benchmark counts
// them).
TEST_F(ChildAndRoomTest, NoiseAloneAtAQuestionAnswersNothing) {
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    std::vector<std::shared_ptr<Zandor::Data::ItemQuestion>> questions;
    for (const auto* themes : {&game->GuessGame, &game->QuizGame})
        for (const auto& theme : *themes)
            questions.insert(questions.end(), theme->items.begin(), theme->items.end());
    struct Case {
        Room::Noise noise;
        size_t question, seed;
    };
    std::vector<Case> cases = {{Room::Noise::Pink, 0, 11}};
    for (size_t q = 0; q < questions.size(); ++q)
        for (const char* id : {"car", "kite", "sky", "grapes", "gloves"})
            if (questions[q]->id == id) cases.push_back({Room::Noise::Babble, q, 1000 + 7919 * (43 + q)});
    ASSERT_EQ(cases.size(), 6u);
    for (const auto& c : cases) {
        const Room room{c.noise, 5};
        const auto& question = questions[c.question];
        SCOPED_TRACE(room.Label() + " #" + std::to_string(c.seed) + " at " + question->id);
        chat->StopChat();
        recogniser->StopListeningIfActive();
        chat->selectedQuestion = question;
        TakeHeard();
        const size_t mark = log.size();
        const double seconds = Tuned().timeLimit + 2;
        microphone->Play(SyntheticSpeech::Noise(seconds, room, c.seed), "the room");
        chat->OnStartRecordingPressed();
        ASSERT_TRUE(RunUntil(
            [&] { return Logged("AnswerQuestion False", mark) || Logged("AnswerQuestion True", mark); },
            seconds))
            << ::testing::PrintToString(heard);
        EXPECT_FALSE(Logged("AnswerQuestion True", mark));
        const auto results = TakeHeard();
        // Other talkers are speech, which may be heard as such and taken for no answer; a hum
        // is nothing said at all.
        const bool talk = c.noise == Room::Noise::Babble;
        for (const auto& line : results) {
            EXPECT_NE(line.rfind("partial ", 0), 0u) << line;
            if (!talk || line != "final [unrecognised]") {
                EXPECT_NE(line.rfind("final ", 0), 0u) << line;
            }
        }
        if (!talk) {
            EXPECT_TRUE(std::any_of(results.begin(), results.end(), [](const std::string& l) {
                return l.rfind("failed nothing was said", 0) == 0;
            })) << ::testing::PrintToString(results);
        }
        while (microphone->Playing())
            Frame();
    }
}

} // namespace
