// The spoken chat games: how many questions a game asks, how each kind of question is staged
// in the balloon, two attempts per question, the answer line, the praise, the one reward per
// finished game, and stopping.
#include "ChatGamesFixture.h"

#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Managers/PetManager.h"

#include <algorithm>
#include <set>

namespace {

using PetState = Zandor::Managers::PetManager::PetState;
using Questions = std::vector<std::shared_ptr<ItemQuestion>>;

// The slack for the timing checks, with 1e-6 added for rounding: a 3 s wait passes when measured
// between about 2.967 and 3.033 s.
constexpr double OneFrame = 1.0 / 30;

// Questions with a line each of their own, so that the timeline tells them apart, and without
// an answer line, so that each counts as answered right without listening.
Questions Unanswered(int count) {
    // There are eight ids, so count may be at most 8, which is what the larger case of the first
    // test asks for.
    static const char* const ids[] = {"cow", "lion", "bus", "bike", "kite", "robot", "banana", "milk"};
    Questions out;
    for (int i = 0; i < count; ++i) {
        auto question = ChatGamesFixture::PackQuestion(ids[i]);
        question->clipAnswer = nullptr;
        out.push_back(question);
    }
    return out;
}

std::shared_ptr<Zandor::Data::ThemeQuestions> Theme(Questions items) {
    auto theme = std::make_shared<Zandor::Data::ThemeQuestions>();
    theme->id = "test";
    theme->items = std::move(items);
    return theme;
}

// The events of a timeline that fall between two moments.
Strings Within(const std::vector<ChatGamesFixture::Event>& timeline, double from, double to) {
    // Both ends count, so a caller that wants to leave out an event at the end moment passes a
    // slightly earlier one. The events keep their order.
    Strings out;
    for (const auto& e : timeline)
        if (e.at >= from && e.at <= to) out.push_back(e.what);
    return out;
}

class ChatGames : public ChatGamesFixture {
protected:
    // A game of the pack's own questions has nothing to complain about.
    void TearDown() override {
        EXPECT_EQ(warnings, Strings{});
        ChatGamesFixture::TearDown();
    }
    std::shared_ptr<Trevam::Data::GameData> Games() { return chat->gameDB; }
    void OnlyTheme(std::vector<std::shared_ptr<Zandor::Data::ThemeQuestions>>& list, Questions items) {
        list = {Theme(std::move(items))};
        // Both pools are dropped whichever list was replaced, so that a pool filled from the
        // earlier themes cannot serve the next game.
        Games()->poolGuessThemes.reset();
        Games()->poolQuizThemes.reset();
    }
};

TEST_F(ChatGames, AGameAsksAtMostFiveDifferentQuestionsOfItsTheme) {
    struct Case {
        int themeSize;
        size_t asked;
    };
    for (auto c : {Case{3, 3}, Case{8, 5}}) {
        SCOPED_TRACE(c.themeSize);
        const auto items = Unanswered(c.themeSize);
        std::set<std::string> lines;
        for (const auto& q : items)
            lines.insert("play 1 " + q->clipQuestion->Name());
        OnlyTheme(Games()->GuessGame, items);
        // The fixture lives through both cases, so the reward is measured as a difference rather
        // than from zero.
        const float before = FunGames();
        timeline.clear();

        chat->StartMinigameGuess();
        ASSERT_TRUE(RunUntilRewarded(120));
        Strings asked;
        for (const auto& e : Events())
            if (lines.contains(e)) asked.push_back(e);
        EXPECT_EQ(asked.size(), c.asked);
        // A question asked twice would shrink the set but not the list, so equal sizes mean no
        // repeats.
        EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size()) << "all different";
        EXPECT_EQ(FunGames() - before, 1);
        Run(10);
        EXPECT_EQ(FunGames() - before, 1) << "one reward, at the end";
    }
}

TEST_F(ChatGames, AThemeWithoutQuestionsEndsAtOnceWithTheReward) {
    OnlyTheme(Games()->QuizGame, {});
    chat->StartMinigameQuiz();
    // No frame has run since the start call, so the reward must come from within that call. The
    // later check after 5 s makes sure it is not given again.
    EXPECT_EQ(FunGames(), 1);
    EXPECT_FALSE(CancelShown());
    Run(5);
    EXPECT_EQ(FunGames(), 1);
    EXPECT_TRUE(OnShow().empty());
}

TEST_F(ChatGames, GuessAndQuizEachDrawFromTheirOwnThemes) {
    auto guess = PackQuestion("cow");
    auto quiz = PackQuestion("banana");
    OnlyTheme(Games()->GuessGame, {guess});
    // Assigned directly: OnlyTheme has just reset both pools, and no game has started since to
    // fill them again.
    Games()->QuizGame = {Theme({quiz})};
    struct Case {
        bool quiz;
        const char* line;
    };
    for (auto c : {Case{false, "play 1 cow_question"}, Case{true, "play 1 banana_question"}}) {
        SCOPED_TRACE(c.line);
        // Cleared so that the last event belongs to this game. No frame runs after the start call,
        // so the question line has to be played by the call itself. The quiz starts while the
        // guess game is still under way.
        timeline.clear();
        if (c.quiz)
            chat->StartMinigameQuiz();
        else
            chat->StartMinigameGuess();
        ASSERT_FALSE(timeline.empty());
        EXPECT_EQ(timeline.back().what, c.line);
        EXPECT_TRUE(CancelShown());
        EXPECT_EQ(pets->CurrentState(), PetState::Chating);
    }
}

TEST_F(ChatGames, TwoWrongAnswersToASilhouetteThenTheObjectInColourWithTheAnswer) {
    Play({PackQuestion("cat"), PackQuestion("dog")});
    Answer("a horse");
    Answer("a horse");
    Run(6);
    // clang-format off
    EXPECT_EQ(EventsFrom("balloon Show"), (Strings{
        "balloon Show", "cat black", "play 1 shadow", "pet Listening",
        // wrong: removed, and asked again
        "cat gone", "balloon Hide", "play 1 VOTryAgain",
        "balloon Show", "cat black", "play 1 shadow", "pet Listening",
        // wrong again: the cat itself while the pet names it
        "cat colour", "play 1 cat_answer",
        "balloon Hide", "cat gone",
        // the next question keeps its object
        "balloon Show", "dog colour", "play 1 dog_question",
    }));
    // clang-format on
    const double revealed = TimeOf("cat colour");
    // The cat already went away once after the first miss, so the search starts at the reveal to
    // find the second removal.
    const double removed = TimeOf("cat gone", revealed);
    EXPECT_NEAR(removed - revealed, 3, OneFrame + 1e-6);
    EXPECT_GT(TimeOf("dog colour"), removed);
    Run(5);
    EXPECT_EQ(OnShow(), Strings{"dog"});
}

// The four questions differ in what the balloon does on a right answer: nothing for the cow, the
// object taken away for the dog, an object popping up for the duck, and the silhouette turning to
// colour for the cat.
TEST_F(ChatGames, ARightAnswerIsCheeredThenPraisedThreeSecondsLater) {
    struct Case {
        const char* id;
        const char* said;
        Strings reaction;  // from the correct sound until the praise
        const char* shown; // the object that shows for the 3 s, if any
    };
    const Case cases[] = {
        {"cow", "a cow", {"play 0 correct", "pet RightAnswer"}, nullptr},
        {"dog", "Puppy", {"play 0 correct", "dog gone", "balloon Hide", "pet RightAnswer"}, nullptr},
        {"duck", "duck", {"play 0 correct", "balloon Show", "pet Surprise", "duck colour"}, "duck"},
        {"cat", "kitty", {"play 0 correct", "cat colour", "pet RightAnswer"}, "cat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const float before = FunGames();
        timeline.clear();
        Play({PackQuestion(c.id)});
        Answer(c.said);
        ASSERT_TRUE(RunUntilRewarded());
        const double right = TimeOf("play 0 correct");
        const double praise = TimeOf("play 1 VOGoodJob");
        EXPECT_NEAR(praise - right, 3, OneFrame + 1e-6);
        // The window ends one frame before the praise, since Within counts both ends. That keeps
        // the praise out, along with the removal of an object at the end of its 3 s.
        EXPECT_EQ(Within(timeline, right, praise - OneFrame), c.reaction);
        if (c.shown) {
            const std::string name = c.shown;
            EXPECT_NEAR(TimeOf(name + " gone") - TimeOf(name + " colour"), 3, OneFrame + 1e-6);
        }
        EXPECT_TRUE(OnShow().empty());
        EXPECT_EQ(FunGames() - before, 1);
    }
}

TEST_F(ChatGames, AQuestionWithoutAnAnswerLineCountsAsRightWithoutListening) {
    auto cow = PackQuestion("cow");
    cow->clipAnswer = nullptr;
    Play({cow});
    ASSERT_TRUE(RunUntilRewarded());
    EXPECT_EQ(Events(),
              (Strings{"play 1 cow_question", "play 0 correct", "pet RightAnswer", "play 1 VOGoodJob"}));
    // With nothing to listen for, the correct sound comes 0.5 s after the end of the question
    // line.
    EXPECT_NEAR(TimeOf("play 0 correct") - TimeOf("play 1 cow_question"), cow->clipQuestion->Length() + 0.5,
                OneFrame + 1e-6);
    EXPECT_FALSE(speech->IsListening());
}

TEST_F(ChatGames, AFailedSoundQuestionShowsNothingAndTheAnswerComesAfterTheSecondTry) {
    auto duck = PackQuestion("duck");
    Play({duck});
    Answer("goose");
    ASSERT_TRUE(RunUntilListening());
    // A failure to hear anything counts as a miss like "goose" before it, so the two attempts are
    // used up and the answer line follows.
    speech->InjectListeningFailure("nothing heard");
    Frame();
    ASSERT_TRUE(RunUntilRewarded());
    // This is the whole timeline, so a balloon or object event anywhere in it would fail the test,
    // as would praise for the missed question.
    EXPECT_EQ(Events(), (Strings{"play 1 listen", "pet ListenNoise", "play 0 duck", "pet Listening",
                                 "play 1 VOTryAgain", "play 1 listen", "pet ListenNoise", "play 0 duck",
                                 "pet Listening", "play 1 duck_answer"}));
    // The child answers only once the pet has heard the whole sound.
    EXPECT_NEAR(TimeOf("pet Listening") - TimeOf("play 0 duck"), duck->clipQuestionAux->Length() + 0.7,
                OneFrame + 1e-6);
}

TEST_F(ChatGames, EveryAnswerWrongStillEndsWithOneReward) {
    Play({PackQuestion("lion"), PackQuestion("dog")});
    // Two questions with two attempts each make four answers. The first miss on each brings
    // VOTryAgain and the second the answer line, hence a count of 2 below.
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(CancelShown());
        Answer("banana");
    }
    ASSERT_TRUE(RunUntilRewarded());
    const auto all = Events();
    EXPECT_EQ(std::count(all.begin(), all.end(), "play 1 VOTryAgain"), 2);
    EXPECT_TRUE(Happened("play 1 lion_answer"));
    EXPECT_TRUE(Happened("play 1 dog_answer"));
    EXPECT_FALSE(Happened("play 0 correct"));
    EXPECT_FALSE(CancelShown());
    EXPECT_EQ(pets->CurrentState(), PetState::Idle)
        << "free for the standby question and the hunger reminder";
    Run(10);
    EXPECT_EQ(FunGames(), 1);
}

TEST_F(ChatGames, AStoppedGameGivesNothingAndLeavesNothingOnShow) {
    struct Case {
        const char* when;
        const char* id;
        Strings answers; // what the child says before the stop
        double after;    // seconds after the last answer (or the start)
        bool goneAtOnce; // or only at the end of the reveal or surprise under way
    };
    const Case cases[] = {
        {"while its question is said", "dog", {}, 0.5, true},
        {"while a silhouette waits for its answer", "cat", {}, 5, true},
        {"during the reveal of a right answer", "cat", {"cat"}, 1, false},
        {"while the answer is said after the last wrong answer", "cat", {"dog", "dog"}, 1, true},
        {"during the surprise after a right answer", "duck", {"duck"}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The cow is queued so that a game going on after the stop would give itself away by
        // playing the next question.
        Play({PackQuestion(c.id), PackQuestion("cow")});
        for (const auto& words : c.answers)
            Answer(words);
        Run(c.after);
        ASSERT_FALSE(OnShow().empty());
        chat->StopChat();
        EXPECT_EQ(OnShow().empty(), c.goneAtOnce);
        // From here only the clean-up may appear: closing the balloon and removing the object are
        // allowed, while a sound or a pet animation fails the loop below.
        timeline.clear();
        // Eight seconds outlast the 3 s for which a revealed object shows, so the objects not gone
        // at once must be gone by now.
        Run(8);
        EXPECT_TRUE(OnShow().empty());
        for (const auto& e : Events())
            EXPECT_FALSE(e.starts_with("play") || e.starts_with("pet")) << e;
        EXPECT_EQ(FunGames(), 0);
        EXPECT_FALSE(CancelShown());
        EXPECT_EQ(pets->CurrentState(), PetState::Idle);
        EXPECT_FALSE(chat->selectedQuestion);
    }
}

TEST_F(ChatGames, AGameStartedDuringAnEarlierRevealKeepsItsObject) {
    // A reveal follows both a right answer and a second miss, so both are tried.
    for (const Strings& answers : {Strings{"cat"}, Strings{"dog", "dog"}}) {
        SCOPED_TRACE(answers.size());
        Play({PackQuestion("cat")});
        for (const auto& words : answers)
            Answer(words);
        // One second into a 3 s reveal the cat is still showing, so the new game starts while its
        // removal is pending.
        Run(1);
        ASSERT_EQ(OnShow(), Strings{"cat"});
        timeline.clear();
        Play({PackQuestion("dog")});
        Run(6);
        EXPECT_EQ(OnShow(), Strings{"dog"});
        // The dog may appear in the same frame as the cat's removal but not before it, and that
        // removal must not take the dog away.
        EXPECT_GE(TimeOf("dog colour"), TimeOf("cat gone"));
        EXPECT_TRUE(Happened("play 1 dog_question"));
        chat->StopChat();
        Run(1);
    }
}

} // namespace
