// Find's scenarios of the content pack, run through the game's own executable from the fun menu
// to the main room: what the child sees and hears, in order and on time.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames
constexpr double Stamp = 2e-3;            // the trace's rounding of times
constexpr double DelayToStart = 1.5;
constexpr double DelayToChangeLevel = 2.5;

// The next picture to turn green, at or after `from`.
size_t NextGreen(const ScenarioTrace& t, size_t from) {
    for (size_t i = from; i < t.lines.size(); ++i)
        if (t.EventOf(i).starts_with("anim item") && t.EventOf(i).ends_with(" ClickRight trigger")) return i;
    ADD_FAILURE() << "no picture turns green after line " << from;
    return t.lines.empty() ? 0 : t.lines.size() - 1;
}

// From the scene's start: the call, then the given number of finds, each a green picture with
// the right sound, and "Good job!" half a second after the last. Returns the line of the win.
size_t WonAfterFinds(const ScenarioTrace& t, size_t scene, int finds) {
    const size_t call = t.Find("play 1 ", scene);
    EXPECT_NEAR(t.TimeOf(call), t.TimeOf(scene) + DelayToStart, Frame) << t.EventOf(call);
    size_t last = call;
    for (int i = 0; i < finds; ++i) {
        const size_t green = NextGreen(t, last + 1);
        last = t.Find("play 1 correct", green);
        EXPECT_NEAR(t.TimeOf(last), t.TimeOf(green), Stamp);
    }
    const size_t won = t.Find("play 1 VOGoodJob", last);
    EXPECT_NEAR(t.TimeOf(won), t.TimeOf(last) + 0.5, Stamp);
    return won;
}

// After a won first level: level 2 saved and loaded, the back button, and in the main room
// the fun of one level and its experience landing 1.5 s later.
void LeftWithOneWonLevel(const ScenarioTrace& t, size_t won) {
    const size_t saved = t.Find("prefs MaxLevelMinigameFind", won);
    EXPECT_EQ(t.EventOf(saved), "prefs MaxLevelMinigameFind 2");
    EXPECT_NEAR(t.TimeOf(saved), t.TimeOf(won), Stamp);
    const size_t next = t.Find("scene Find", saved);
    EXPECT_NEAR(t.TimeOf(next), t.TimeOf(won) + DelayToChangeLevel, Stamp);
    const size_t room = t.Find("scene RoomMain", next);
    EXPECT_FALSE(t.Has("scene Find", room));
    const size_t fun = t.Find("anim frameFun PulseGreen trigger", room);
    EXPECT_EQ(t.EventOf(t.Find("prefs StatusFun", fun)), "prefs StatusFun 10");
    const size_t xp = t.Find("prefs PlayerLevel", fun);
    EXPECT_EQ(t.EventOf(xp), "prefs PlayerLevel 5");
    EXPECT_EQ(t.TimeOf(xp), t.TimeOf(fun)); // saved as its star sets off
}

TEST(FindScenario, AFirstLevelWonFromTheFunMenuAfterAWrongTap) {
    const ScenarioTrace t("minigames/find-won.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t game = t.Find("scene Find");
    // The wrong picture shakes with "Try again" and takes nothing away.
    const size_t shake = t.Find("anim item", game);
    EXPECT_TRUE(t.EventOf(shake).ends_with(" ClickWrong trigger")) << t.EventOf(shake);
    EXPECT_EQ(t.EventOf(t.Find("play 1 ", shake)), "play 1 VOTryAgain");
    const size_t won = WonAfterFinds(t, game, 2);
    EXPECT_EQ(t.Count("prefs MaxLevelMinigameFind", game, won), 0);
    LeftWithOneWonLevel(t, won);
}

TEST(FindScenario, AFirstLevelLostOnTimeThenWonOnANewBoard) {
    const ScenarioTrace t("minigames/find-lost.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t game = t.Find("scene Find");
    const size_t call = t.Find("play 1 ", game);
    // The bar fills for 30 s from the item word; half a second later the level is lost.
    const size_t lost = t.Find("play 1 VOTryAgain", t.Find("play 1 VOTryAgain", call) + 1);
    EXPECT_NEAR(t.TimeOf(lost), t.TimeOf(call) + 30 + 0.5, Stamp);
    EXPECT_EQ(t.Count("play 1 correct", game, lost), 0);
    EXPECT_EQ(t.Count("prefs MaxLevelMinigameFind", game, lost), 0) << "a lost level saves nothing";
    const size_t again = t.Find("scene Find", lost);
    EXPECT_NEAR(t.TimeOf(again), t.TimeOf(lost) + DelayToChangeLevel, Stamp);
    EXPECT_EQ(t.Count("prefs MaxLevelMinigameFind", lost, again), 0);
    // The new board is dealt afresh: with this seed it calls the lion where the first called
    // the carrot, and its two lions are the pictures that turn green.
    EXPECT_EQ(t.EventOf(call), "play 1 carrot");
    EXPECT_EQ(t.EventOf(t.Find("play 1 ", again)), "play 1 lion");
    const size_t first = NextGreen(t, again);
    EXPECT_EQ(t.EventOf(first), "anim item4 ClickRight trigger");
    EXPECT_EQ(t.EventOf(NextGreen(t, first + 1)), "anim item8 ClickRight trigger");
    const size_t won = WonAfterFinds(t, again, 2);
    LeftWithOneWonLevel(t, won);
}

} // namespace
