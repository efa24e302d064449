// The bathroom's scenarios of the content pack, run through the game's own executable: the
// visit's steps on time in the trace, the refusal, and a cancel before the flush.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

namespace {

// Tolerance for the times below: one frame and a millisecond, about 0.034 s, since a step can land
// a frame away from its exact time.
constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames

TEST(BathroomScenario, TwoVisitsAndARefusal) {
    const ScenarioTrace t("bathroom/visits.scn");
    ASSERT_EQ(t.exitCode, 0);
    // Carries the index of the last visit's award into the next round, so the second visit cannot
    // match the first one's events again.
    size_t at = 0;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const size_t room = t.Find("scene RoomBathroom", at);
        const size_t begun = t.Find("show btnCancel", room);
        // Times count from the cancel button showing, not from the scene line. The steps after the
        // door closes then follow at gaps of 0.6, 6, 1 and 2 s.
        const double t0 = t.TimeOf(begun);
        EXPECT_NEAR(t.TimeOf(t.Find("anim door CloseDoor trigger", begun)) - t0, 0.8, Frame);
        EXPECT_NEAR(t.TimeOf(t.Find("anim buddy UseBathroom trigger", begun)) - t0, 1.4, Frame);
        EXPECT_NEAR(t.TimeOf(t.Find("play 0 toilet_flush", begun)) - t0, 7.4, Frame);
        EXPECT_NEAR(t.TimeOf(t.Find("anim door OpenDoor trigger", begun)) - t0, 8.4, Frame);
        const size_t leaving = t.Find("show loadingScreen", begun);
        EXPECT_NEAR(t.TimeOf(leaving) - t0, 10.4, Frame);
        const size_t main = t.Find("scene RoomMain", leaving);
        at = t.Find("anim frameBathroom PulseGreen trigger", main);
        EXPECT_NEAR(t.TimeOf(at) - t.TimeOf(main), 1.2, Frame);
    }
    EXPECT_EQ(t.EventOf(t.Find("prefs PlayerLevel", at)), "prefs PlayerLevel 20");

    const size_t third = t.Find("scene RoomBathroom", at);
    const size_t begun = t.Find("show btnCancel", third);
    const size_t line = t.Find("play 1 VONotBathroom", begun);
    EXPECT_NEAR(t.TimeOf(line) - t.TimeOf(begun), 1, Frame);
    const size_t back = t.Find("scene RoomMain", line);
    // Counting only between entering and returning keeps the doors and flushes of the two earlier
    // visits out.
    EXPECT_EQ(t.Count("anim door", third, back), 0);
    EXPECT_EQ(t.Count("play 0 toilet_flush", third, back), 0);
    EXPECT_FALSE(t.Has("anim frameBathroom PulseGreen", back));
}

TEST(BathroomScenario, LeavingBeforeTheFlushAwardsNothing) {
    const ScenarioTrace t("bathroom/cancel.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t begun = t.Find("show btnCancel", t.Find("scene RoomBathroom"));
    t.Find("anim door CloseDoor trigger", begun);
    const size_t click = t.Find("play 0 click", begun);
    // The return to the main room falls within a frame of the click, so a cancel does not wait for
    // the visit's remaining steps.
    EXPECT_NEAR(t.TimeOf(t.Find("scene RoomMain", click)), t.TimeOf(click), Frame);
    EXPECT_FALSE(t.Has("play 0 toilet_flush", begun));
    EXPECT_FALSE(t.Has("anim door OpenDoor", begun));
    EXPECT_FALSE(t.Has("anim frameBathroom PulseGreen", begun));
    // Each save of this need after the click must write exactly 0, so a gain added late would show
    // here. A trace without such a save passes too.
    for (size_t i = click; i < t.lines.size(); ++i) {
        if (t.EventOf(i).starts_with("prefs StatusBathroom")) {
            EXPECT_EQ(t.EventOf(i), "prefs StatusBathroom 0");
        }
    }
}

} // namespace
