// The Bingo scenario of the content pack, run through the game's own executable from the fun
// menu to the main room: what the child sees and hears, in order and on time.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames

TEST(BingoScenario, AFirstLevelWonByTappingEachCalledCard) {
    const ScenarioTrace t("minigames/bingo-won.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t game = t.Find("scene Bingo");

    // The globe calls at a steady pace: the level's 5 s between two draws.
    const size_t firstDraw = t.Find("anim globe Spin trigger", game);
    const size_t secondDraw = t.Find("anim globe Spin trigger", firstDraw + 1);
    EXPECT_NEAR(t.TimeOf(secondDraw) - t.TimeOf(firstDraw), 5.0, Frame);
    const size_t word = t.FindLast("play 1 ", firstDraw);
    EXPECT_GT(word, game);
    EXPECT_NEAR(t.TimeOf(word), t.TimeOf(firstDraw), 1e-9) << "the word comes with the draw";

    // Four cards, each found with the right sound on the effects channel.
    const size_t won = t.Find("play 1 VOGoodJob", game);
    EXPECT_EQ(t.Count("play 0 correct", game, won), 4);
    // The one wrong tap, on a card during an item that is not on the board, changes nothing:
    // the next call comes on time.
    const size_t wrong = t.Find("play 1 VOTryAgain", game);
    EXPECT_EQ(t.Count("play 1 VOTryAgain", game, won), 1);
    const size_t before = t.FindLast("anim globe Spin trigger", wrong);
    const size_t after = t.Find("anim globe Spin trigger", wrong);
    EXPECT_NEAR(t.TimeOf(after) - t.TimeOf(before), 5.0, Frame);
    const size_t lastFind = t.FindLast("play 0 correct", won);
    EXPECT_NEAR(t.TimeOf(won), t.TimeOf(lastFind) + 0.5, Frame);
    EXPECT_EQ(t.Count("anim globe Spin trigger", lastFind, won), 0) << "drawing stops at the last find";

    const size_t saved = t.Find("prefs MaxLevelMinigameBingo 2", won);
    const size_t next = t.Find("scene Bingo", saved);
    EXPECT_NEAR(t.TimeOf(next), t.TimeOf(won) + 3.0, Frame);

    // Back in the main room the won level reaches the pet: the fun bar pulses and its star
    // sets off for the level bar with one level's experience, saved at once.
    const size_t room = t.Find("scene RoomMain", next);
    EXPECT_FALSE(t.Has("scene Bingo", room));
    const size_t fun = t.Find("anim frameFun PulseGreen trigger", room);
    const size_t xp = t.Find("prefs PlayerLevel 5", fun);
    EXPECT_EQ(t.TimeOf(xp), t.TimeOf(fun));
}

} // namespace
