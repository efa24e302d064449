// The chat-game scenarios of the content pack, run through the real executable from the fun
// menu: the child's answers land while the pet listens, and the trace shows the questions, the
// balloon, the answers and the reward in order and on time.
#include <gtest/gtest.h>

#include "ScenarioTrace.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class GameScenario : public ::testing::Test {
protected:
    void Play(const std::string& name) {
        run.emplace("chatgames/" + name);
        EXPECT_EQ(run->exitCode, 0) << name;
        ASSERT_FALSE(run->lines.empty());
        for (const auto& l : run->lines)
            EXPECT_FALSE(l.event.starts_with("warn ScriptedSpeechBackend"))
                << l.time << " an answer came too early";
    }

    size_t Find(const std::string& prefix, size_t from = 0) const { return run->Find(prefix, from); }
    // Each line in turn, each after the one before; the index of the last.
    size_t FindInOrder(const std::vector<std::string>& prefixes, size_t from = 0) const {
        for (const auto& prefix : prefixes)
            from = Find(prefix, from) + 1;
        return from - 1;
    }
    int Count(const std::string& prefix, size_t from = 0, size_t to = SIZE_MAX) const {
        return run->Count(prefix, from, to);
    }
    double Time(size_t line) const { return run->TimeOf(line); }

    // The game's end: the reward once, its experience saved as its star sets off.
    void EndsWithOneReward(size_t from) {
        const size_t reward = Find("anim frameFun PulseGreen trigger", from);
        EXPECT_EQ(Count("anim frameFun PulseGreen trigger", from), 1);
        EXPECT_EQ(Time(Find("prefs PlayerLevel", reward)), Time(reward));
        Find("hide btnCancel", reward);
    }

    std::optional<ScenarioTrace> run;
};

constexpr double Frame = 1.0 / 30 + 1e-3;

TEST_F(GameScenario, AGuessGamePlayedToItsEnd) {
    Play("guess.scn");
    const size_t start = Find("log StartMinigameGuess");
    // Right at once: cheered, praised 3 s later.
    const size_t cow = FindInOrder({"play 1 cow_question", "log AnswerQuestion True"}, start);
    EXPECT_NEAR(Time(Find("play 1 VOGoodJob", cow)) - Time(Find("play 0 correct", cow)), 3, Frame);
    // A sound, a miss, the sound again, then right: the pig pops up while the pet is surprised.
    const size_t pig = FindInOrder(
        {"play 1 listen", "play 0 pig", "log AnswerQuestion False", "play 1 VOTryAgain", "play 1 listen",
         "play 0 pig", "log AnswerQuestion True", "anim baloonAnim Show trigger", "anim pet Surprise"},
        cow);
    // Two misses at a silhouette: removed, asked again, then revealed while the pet names it.
    const size_t rabbit = FindInOrder(
        {"anim baloonAnim Show trigger", "play 1 shadow", "log AnswerQuestion False",
         "anim baloonAnim Hide trigger", "play 1 VOTryAgain", "anim baloonAnim Show trigger", "play 1 shadow",
         "log ONERROR >> nothing heard", "log AnswerQuestion False", "play 1 rabbit_answer"},
        pig);
    const size_t closed = Find("anim baloonAnim Hide trigger", rabbit);
    EXPECT_NEAR(Time(closed) - Time(rabbit), 3, Frame) << "the rabbit shows in colour for 3 s";
    const size_t duck = FindInOrder({"play 1 listen", "play 0 duck", "log AnswerQuestion True"}, rabbit);
    EXPECT_GT(Time(Find("play 1 listen", rabbit)), Time(closed)) << "the next question waits for the balloon";
    const size_t cat = FindInOrder({"anim baloonAnim Show trigger", "play 1 shadow",
                                    "log AnswerQuestion True", "play 0 correct", "anim pet RightAnswer"},
                                   duck);
    EXPECT_EQ(Count("log AnswerQuestion True", start), 4);
    EXPECT_EQ(Count("log AnswerQuestion False", start), 3);
    EndsWithOneReward(cat);
}

TEST_F(GameScenario, AQuizGamePlayedToItsEnd) {
    Play("quiz.scn");
    const size_t start = Find("log StartMinigameQuiz");
    // A miss asks again with only the question's short end.
    const size_t banana =
        FindInOrder({"play 1 banana_question", "log AnswerQuestion False", "play 1 VOTryAgain",
                     "play 1 banana_short", "log AnswerQuestion True"},
                    start);
    EXPECT_EQ(Count("play 1 banana_question", start, banana), 1);
    const size_t cheese = FindInOrder(
        {"play 0 cheese_clue", "log OnPartialResult cheese", "log AnswerQuestion True", "anim pet Surprise"},
        banana);
    const size_t cake =
        FindInOrder({"play 1 shadow", "log AnswerQuestion True", "anim pet RightAnswer"}, cheese);
    // Two misses at a sound: the sound is not played again, the answer line follows, and
    // nothing shows in the balloon.
    const size_t carrot =
        FindInOrder({"play 0 carrot_clue", "log AnswerQuestion False", "play 1 VOTryAgain",
                     "play 1 food_short", "log AnswerQuestion False", "play 1 carrot_answer"},
                    cake);
    EXPECT_EQ(Count("play 0 carrot_clue", cake, carrot), 1);
    const size_t pizza =
        FindInOrder({"play 1 shadow", "log AnswerQuestion False", "anim baloonAnim Hide trigger",
                     "play 1 VOTryAgain", "anim baloonAnim Show trigger", "play 1 food_short",
                     "log AnswerQuestion True"},
                    carrot);
    EXPECT_EQ(Count("anim baloonAnim Show trigger", Find("play 1 listen", cake), carrot), 0);
    EndsWithOneReward(pizza);
}

TEST_F(GameScenario, ACancelledGameAndOneLeftForTheKitchenGiveNothing) {
    Play("cancel.scn");
    const size_t shadow = FindInOrder({"log StartMinigameQuiz", "play 1 shadow"});
    const size_t cancel = Find("log StopChat", shadow);
    EXPECT_EQ(run->EventOf(Find("anim baloonAnim", cancel)), "anim baloonAnim Hide trigger");
    EXPECT_NEAR(Time(Find("anim baloonAnim Hide trigger", cancel)), Time(cancel), 1e-6) << "closed at once";
    // Silence until the next game's button, whose name the pet says before the game begins.
    const size_t named = Find("play 1 guess", cancel);
    EXPECT_EQ(Count("play 1", cancel, named), 0) << "the pet falls silent";
    const size_t again = Find("log StartMinigameGuess", named);
    // The second game ends with the trip to the kitchen.
    const size_t kitchen = Find("scene RoomKitchen", Find("log AskCurrentQuestion", again));
    EXPECT_GT(kitchen, Find("log StopChat", again));
    EXPECT_EQ(Count("log GetNextMinigameItem", kitchen), 0);
    EXPECT_EQ(Count("anim frameFun PulseGreen trigger"), 0);
    EXPECT_EQ(Count("prefs PlayerLevel"), 0);
}

} // namespace
