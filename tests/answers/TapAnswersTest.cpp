// Answers given with a finger, through the real executable: the thumbs and the speech bubble
// at the chat's questions, the pictures of the chat games, a device that cannot hear at all,
// and the testers' typed-answer box. A tap must take the game exactly where the spoken word
// would, and every chat and game must be finishable without a recogniser.
#include <gtest/gtest.h>

#include "ScenarioTrace.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The trace's events without their times, leaving out what only a tap does (its click and
// the line naming the tapped answer) and the saved needs' time stamp, which a tap's two
// frames move on.
std::vector<std::string> EventsBesideTheTaps(const ScenarioTrace& run) {
    std::vector<std::string> events;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const auto& event = run.lines[i].event;
        if (event.starts_with("log OnTappedAnswer ") || event.starts_with("prefs TimeUpdatedStatus ")) continue;
        if (event == "play 0 click" && i + 1 < run.lines.size() &&
            run.lines[i + 1].event.starts_with("log OnTappedAnswer "))
            continue;
        events.push_back(event);
    }
    return events;
}

void PlaysToItsEnd(const ScenarioTrace& run, const std::string& name) {
    EXPECT_EQ(run.exitCode, 0) << name;
    ASSERT_FALSE(run.lines.empty()) << name;
    for (const auto& l : run.lines)
        EXPECT_FALSE(l.event.starts_with("warn ScriptedSpeechBackend")) << name << " " << l.time
                                                                        << ": an answer came while nobody listened";
}

TEST(TapAnswers, AYesOrNoTappedGoesOnExactlyAsTheWordSaid) {
    const ScenarioTrace said("tap/chat-yes-said.scn");
    const ScenarioTrace tapped("tap/chat-yes-tapped.scn");
    PlaysToItsEnd(said, "said");
    PlaysToItsEnd(tapped, "tapped");
    EXPECT_EQ(tapped.Count("log OnTappedAnswer yes"), 1);
    EXPECT_EQ(tapped.Count("log OnTappedAnswer no"), 1);
    EXPECT_EQ(EventsBesideTheTaps(said), EventsBesideTheTaps(tapped));
}

TEST(TapAnswers, TheThumbsComeWithTheQuestionAndGoWithItsAnswer) {
    // Said or tapped, the buttons are there for the whole of each yes-or-no choice.
    for (const char* name : {"tap/chat-yes-said.scn", "tap/chat-yes-tapped.scn"}) {
        SCOPED_TRACE(name);
        const ScenarioTrace run(name);
        size_t from = 0;
        for (const char* answer : {"log OnFinalResult yes", "log OnFinalResult no"}) {
            SCOPED_TRACE(answer);
            const size_t asked = run.Find("log OnMultipleChoiceRequest", from);
            const size_t shown = run.Find("show btnAnswerYes", asked);
            const size_t answered = run.Find(answer, asked);
            EXPECT_LT(shown, answered);
            EXPECT_NEAR(run.TimeOf(shown), run.TimeOf(asked), 1.0 / 30 + 1e-3) << "shown with the question";
            EXPECT_TRUE(run.Has("show btnAnswerNo", asked));
            const size_t hidden = run.Find("hide btnAnswerYes", answered);
            EXPECT_NEAR(run.TimeOf(hidden), run.TimeOf(answered), 1.0 / 30 + 1e-3) << "gone with the answer";
            EXPECT_EQ(run.Count("hide btnAnswerYes", shown, answered), 0);
            from = answered + 1;
        }
        // The ear shows while the pet listens, never while it speaks the next line.
        const size_t ear = run.Find("show objListeningEar");
        EXPECT_LT(ear, run.Find("log OnFinalResult yes"));
        EXPECT_GT(ear, run.Find("log DoStartRecording - selectedInfo True"));
    }
}

TEST(TapAnswers, ATapWhileThePetAsksAgainAnswersAtOnce) {
    const ScenarioTrace run("tap/reprompt-tapped.scn");
    PlaysToItsEnd(run, "reprompt-tapped.scn");
    const size_t missed = run.Find("log ONERROR >> banana");
    const size_t reprompt = run.Find("play 1 VOErrorYesOrNo", missed);
    const size_t tapped = run.Find("log OnTappedAnswer yes", reprompt);
    EXPECT_EQ(run.EventOf(run.Find("play 1", tapped)), "play 1 Bike3_03") << "the yes branch, cutting the re-prompt";
    // Listening opens next for the tree's next choice, not for the one answered.
    const size_t next = run.Find("log OnMultipleChoiceRequest", tapped);
    EXPECT_EQ(run.Count("log OnStartRecordingPressed", missed, next), 0);
}

TEST(TapAnswers, WithoutARecogniserEveryChatIsFinishedByTapping) {
    const ScenarioTrace run("tap/chat-by-tapping.scn", {"--speech", "none"});
    PlaysToItsEnd(run, "chat-by-tapping.scn");
    // The grown-up is told once, and the notice goes by itself.
    EXPECT_EQ(run.Count("show objNoMicrophone"), 1);
    const size_t notice = run.Find("show objNoMicrophone");
    EXPECT_NEAR(run.TimeOf(run.Find("hide objNoMicrophone", notice)) - run.TimeOf(notice), 8, 0.1);
    EXPECT_EQ(run.Count("show objListeningEar"), 0) << "nothing listens";

    // The open question takes the speech bubble as any answer, the yes-or-no one a thumb.
    const size_t open = run.Find("show btnAnswerAny");
    const size_t any = run.Find("log OnTappedAnswer *", open);
    EXPECT_EQ(run.Count("show btnAnswerYes", open, any), 0) << "an open question offers no thumbs";
    const size_t no = run.Find("log OnTappedAnswer no", any);
    const size_t finished = run.Find("log OnDialogueFinished", no);
    EXPECT_TRUE(run.Has("anim frameSocial PulseGreen trigger", finished)) << "the chat's reward";

    // The standby question, tapped while the pet is still asking it.
    const size_t standby = run.Find("log CallForStandbyCheck", finished);
    const size_t thumbs = run.Find("show btnAnswerNo", standby);
    const size_t answered = run.Find("log OnStandbyConfirmation no", thumbs);
    EXPECT_FALSE(run.Has("log OnFinishCallForStandby", standby)) << "the reply cut the question short";
    EXPECT_TRUE(run.Has("play 1 VOStandbyNo", answered));
    EXPECT_TRUE(run.Has("hide btnAnswerNo", answered));
}

// "PictureAnswers cow | lion dog cow": the answer, then the pictures left to right.
struct Offer {
    std::string answer;
    std::vector<std::string> pictures;
};

Offer ReadOffer(const std::string& event) {
    Offer offer;
    std::istringstream in(event.substr(std::string("log PictureAnswers ").size()));
    std::string word;
    in >> offer.answer >> word;
    while (in >> word)
        offer.pictures.push_back(word);
    return offer;
}

TEST(TapAnswers, WithoutARecogniserAGuessGameIsFinishedByTappingPictures) {
    const ScenarioTrace run("tap/guess-by-tapping.scn", {"--speech", "none"});
    PlaysToItsEnd(run, "guess-by-tapping.scn");
    const size_t start = run.Find("log StartMinigameGuess");
    int right = 0, wrong = 0;
    Offer offer;
    for (size_t i = start; i < run.lines.size(); ++i) {
        const auto& event = run.lines[i].event;
        if (event.starts_with("log PictureAnswers ")) {
            offer = ReadOffer(event);
            SCOPED_TRACE(event);
            ASSERT_EQ(offer.pictures.size(), 3u);
            EXPECT_EQ(std::count(offer.pictures.begin(), offer.pictures.end(), offer.answer), 1)
                << "the answer once among the pictures";
            // Shown once the question has been asked, never while the pet is asking it.
            EXPECT_EQ(run.EventOf(i + 1), "show btnAnswerPicture1");
            EXPECT_GT(run.FindLast("log OpenForMinigameAnswer", i), run.FindLast("log AskCurrentQuestion", i));
        }
        if (!event.starts_with("log OnTappedAnswer ")) continue;
        SCOPED_TRACE(event);
        const std::string tapped = event.substr(std::string("log OnTappedAnswer ").size());
        const size_t verdict = run.Find("log AnswerQuestion", i);
        const bool isRight = tapped == offer.answer;
        EXPECT_EQ(run.EventOf(verdict), isRight ? "log AnswerQuestion True" : "log AnswerQuestion False");
        (isRight ? right : wrong) += 1;
        // The pictures go with the answer, right or wrong.
        EXPECT_NEAR(run.TimeOf(run.Find("hide btnAnswerPicture1", verdict)), run.TimeOf(verdict), 1.0 / 30 + 1e-3);
    }
    EXPECT_EQ(right, 4);
    EXPECT_EQ(wrong, 3);
    // After two wrong pictures the pet names the answer; then the game's reward, once.
    EXPECT_TRUE(run.Has("play 1 rabbit_answer", start));
    EXPECT_EQ(run.Count("anim frameFun PulseGreen trigger", start), 1);
}

TEST(TapAnswers, WithARecogniserThePicturesComeOnlyAfterAMiss) {
    const ScenarioTrace run("tap/quiz-miss-then-picture.scn");
    PlaysToItsEnd(run, "quiz-miss-then-picture.scn");
    const size_t start = run.Find("log StartMinigameQuiz");
    const size_t miss = run.Find("log AnswerQuestion False", start);
    EXPECT_EQ(run.Count("show btnAnswerPicture1", start, miss), 0) << "none before the first miss";
    // Only the short question is said again, then the pictures; the right one counts.
    const size_t shortQuestion = run.Find("play 1 banana_short", miss);
    const size_t offered = run.Find("log PictureAnswers yellow", shortQuestion);
    EXPECT_TRUE(run.Has("show btnAnswerPicture1", offered));
    EXPECT_EQ(run.Count("play 1 banana_question", start), 1);
    const size_t tapped = run.Find("log OnTappedAnswer yellow", offered);
    EXPECT_EQ(run.EventOf(run.Find("log AnswerQuestion", tapped)), "log AnswerQuestion True");
    EXPECT_TRUE(run.Has("play 1 VOGoodJob", tapped));
    // The next question is answered aloud at once: no pictures for it.
    const size_t heard = run.Find("log OnPartialResult cheese", tapped);
    EXPECT_EQ(run.Count("show btnAnswerPicture1", tapped, heard), 0);
}

TEST(TapAnswers, TheDebugBoxTakesTypingAndReturn) {
    struct Case {
        std::vector<std::string> options;
        bool boxOpen;
    };
    for (const auto& c : {Case{{"--debug"}, true}, Case{{}, false}}) {
        SCOPED_TRACE(c.boxOpen ? "with --debug" : "without --debug");
        const ScenarioTrace run("tap/debug-typed-answer.scn", c.options);
        EXPECT_EQ(run.exitCode, 0);
        if (!c.boxOpen) {
            // Nothing is typed into a box that is not there.
            EXPECT_FALSE(run.Has("log OnFinalResult"));
            EXPECT_FALSE(run.Has("text txtDebug"));
            continue;
        }
        // Each Return hands over what the box shows, as the recogniser's final result would.
        const size_t yes = run.Find("log OnFinalResult yes");
        EXPECT_EQ(run.EventOf(run.FindLast("text txtDebug", yes)), "text txtDebug yes");
        EXPECT_TRUE(run.Has("play 1 Bike3_03", yes)) << "the yes branch";
        const size_t typed = run.Find("text txtDebug nope", yes);
        const size_t no = run.Find("log OnFinalResult no", typed);
        EXPECT_EQ(run.EventOf(run.FindLast("text txtDebug", no)), "text txtDebug no") << "rubbed out";
        EXPECT_FALSE(run.Has("log OnFinalResult nope"));
        EXPECT_TRUE(run.Has("play 1 Bike3_06", no)) << "the no branch";
    }
}

} // namespace
