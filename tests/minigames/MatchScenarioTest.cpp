// The Match scenario of the content pack, run through the real executable from the fun menu to
// the main room: what the child hears, in order and on time.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames

TEST(MatchScenario, AMatchLevelWonFromTheFunMenu) {
    const ScenarioTrace t("minigames/match-won.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t game = t.Find("scene Match");

    // The first item is said two seconds after the board is built: a second to choose it,
    // and the scene's start delay.
    const size_t first = t.Find("play 1 ", game);
    EXPECT_NEAR(t.TimeOf(first) - t.TimeOf(game), 2, Frame);
    EXPECT_NE(t.EventOf(first), "play 1 VOTryAgain");

    // Three cards: the first two placed with the right sound, each followed a second later by
    // the next item; the third with the praise instead, half a second after the drop.
    const size_t won = t.Find("play 1 VOGoodJob", game);
    EXPECT_EQ(t.Count("play 0 correct", game, won), 2);
    EXPECT_EQ(t.Count("play 1 VOGoodJob", game), 1) << "the second level is not won by the leftover drags";
    for (size_t at = game; at < won; ++at) {
        if (t.EventOf(at) != "play 0 correct") continue;
        const size_t call = t.Find("play 1 ", at);
        EXPECT_NEAR(t.TimeOf(call) - t.TimeOf(at), 1, 2 * Frame)
            << "after the right sound at " << t.TimeOf(at);
        EXPECT_NE(t.EventOf(call), "play 1 VOTryAgain");
    }
    // Wrong drags were told off and the call repeated.
    const size_t wrong = t.Find("play 1 VOTryAgain", game);
    EXPECT_LT(wrong, won);
    EXPECT_NE(t.EventOf(t.Find("play 1 ", wrong + 1)), "play 1 VOTryAgain");

    const size_t saved = t.Find("prefs MaxLevelMinigameMatch 2", won);
    EXPECT_NEAR(t.TimeOf(saved), t.TimeOf(won), Frame);
    const size_t next = t.Find("scene Match", saved);
    EXPECT_NEAR(t.TimeOf(next) - t.TimeOf(won), 2.5, Frame);

    // The back button takes the won level to the pet: in the main room the fun bar pulses
    // and the star of one level's experience lands 1.5 s later.
    const size_t room = t.Find("scene RoomMain", next);
    // The drags still to come after the win find no card to move on the second level.
    EXPECT_EQ(t.Count("play 1 VOTryAgain", won, room), 0);
    EXPECT_EQ(t.Count("play 0 correct", next, room), 0);
    EXPECT_EQ(t.Count("prefs MaxLevelMinigameMatch", next, room), 0);
    EXPECT_FALSE(t.Has("scene Match", room));
    const size_t fun = t.Find("anim frameFun PulseGreen trigger", room);
    const size_t xp = t.Find("prefs PlayerLevel 5", fun);
    EXPECT_EQ(t.TimeOf(xp), t.TimeOf(fun)); // saved as its star sets off
}

} // namespace
