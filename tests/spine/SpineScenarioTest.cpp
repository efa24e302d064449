// The spine's scenarios of the content pack, run through the real executable: what the trace
// shows a child would see and hear, and when.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The frame length that the tolerances below are counted in. It differs from the 1/32 s of the
// in-process fixture.
constexpr double Frame = 1.0 / 30;

// Each test plays one scenario and then reads its finished trace by line index. Passing one hit as
// the start of the next search is what checks the order of events, not just their presence.
class SpineScenarioTest : public ::testing::Test {
protected:
    // Has to come first in a test, since the other helpers read the trace it creates. A bad exit
    // code is reported without stopping, so the trace is still examined.
    void Play(const std::string& name) {
        run = std::make_unique<ScenarioTrace>("spine/" + name);
        EXPECT_EQ(run->exitCode, 0) << name;
        ASSERT_FALSE(run->lines.empty());
    }
    // The first line from `from` on that starts with `prefix`.
    size_t Find(const std::string& prefix, size_t from = 0) { return run->Find(prefix, from); }
    // Collects every match in trace order, for events that must happen an exact number of times;
    // the result is empty when there are none.
    std::vector<double> Times(const std::string& prefix) const {
        std::vector<double> times;
        for (auto& line : run->lines)
            if (line.event.starts_with(prefix)) times.push_back(line.time);
        return times;
    }
    double At(size_t index) const { return run->TimeOf(index); }
    const std::string& Event(size_t index) const { return run->EventOf(index); }

    std::unique_ptr<ScenarioTrace> run;
};
} // namespace

TEST_F(SpineScenarioTest, StartUpReachesTheMainRoomBehindTheLoadingScreen) {
    Play("startup.scn");
    const size_t splash = Find("scene Splash");
    const size_t main = Find("scene MainScene", splash);
    const size_t shown = Find("show loadingScreen", main);
    const size_t room = Find("scene RoomMain", shown);
    const size_t hidden = Find("hide loadingScreen", room);
    EXPECT_EQ(At(splash), 0);
    // The loading screen stays for one second after the room's scene line, give or take a frame.
    EXPECT_NEAR(At(hidden) - At(room), 1.0, Frame + 1e-3);
}

TEST_F(SpineScenarioTest, TheBackKeyQuits) {
    Play("backkey.scn");
    const size_t quit = Find("quit");
    EXPECT_NEAR(At(quit), 3.0, 2 * Frame);
}

TEST_F(SpineScenarioTest, StandbyAtThreeMinutesAndGoodNightAtFiveAgainAndAgain) {
    Play("standby.scn");
    // The inactivity time counts from this click, not from the start of the run, so all the marks
    // below are measured from it.
    const double touched = At(Find("play 0 click")); // the greeting chat cancelled
    const auto questions = Times("log CallForStandbyCheck");
    const auto nights = Times("log Cancel Standby");
    ASSERT_EQ(questions.size(), 2u);
    ASSERT_EQ(nights.size(), 2u);
    EXPECT_NEAR(questions[0] - touched, 180, 2 * Frame);
    EXPECT_NEAR(nights[0] - touched, 300, 2 * Frame);
    // A good night starts the count again: the second question comes at 300 + 180 = 480 s and the
    // second good night at 300 + 300 = 600 s.
    EXPECT_NEAR(questions[1] - touched, 480, 2 * Frame);
    EXPECT_NEAR(nights[1] - touched, 600, 2 * Frame);
    const size_t question = Find("log CallForStandbyCheck");
    // Only the part up to the underscore is checked, which leaves the choice of variant open.
    EXPECT_TRUE(Event(Find("play 1", question)).starts_with("play 1 VOStandbyAlert_"));
    const size_t night = Find("log Cancel Standby");
    EXPECT_TRUE(Event(Find("play 1", night)).starts_with("play 1 VOStandbySleep_"));
}

TEST_F(SpineScenarioTest, ANoToTheStandbyQuestionStillEndsInGoodNight) {
    Play("standby-no.scn");
    const double touched = At(Find("play 0 click"));
    const size_t answer = Find("log OnStandbyConfirmation no");
    EXPECT_EQ(Event(Find("play 1", answer)), "play 1 VOStandbyNo");
    const size_t night = Find("log Cancel Standby", answer);
    // Still 300 s from the click: answering no does not restart the count.
    EXPECT_NEAR(At(night) - touched, 300, 2 * Frame);
    EXPECT_TRUE(Event(Find("play 1", night)).starts_with("play 1 VOStandbySleep_"));
    EXPECT_TRUE(Times("warn ScriptedSpeechBackend").empty()) << "the answer came while the pet listened";
}

TEST_F(SpineScenarioTest, ASongIsDancedToUntilTheCancelButtonStopsIt) {
    Play("song.scn");
    const size_t asked = Find("log PlaySong ");
    // The song is taken from the log line, so the test holds for whichever one is picked: "log
    // PlaySong HelloSong" leaves "HelloSong".
    const std::string song = Event(asked).substr(std::string("log PlaySong ").size());
    const size_t played = Find("play 1 " + song, asked);
    EXPECT_NEAR(At(played) - At(asked), Frame, 1e-3) << "a frame after the tree asks for it";
    const size_t dancing = Find("anim pet Dancing true", asked);
    EXPECT_EQ(At(dancing), At(played));

    // Searching from the start of the song skips earlier clicks, which play the same sound.
    const size_t cancel = Find("play 0 click", played);
    EXPECT_LT(At(cancel), At(played) + 5) << "cancelled while the song still played";
    const size_t stopped = Find("stop 1", cancel);
    // Exact equality is meant here: the sound, the dance and the button must all stop at the very
    // time of the click.
    EXPECT_EQ(At(stopped), At(cancel));
    EXPECT_EQ(At(Find("anim pet Dancing false", stopped)), At(cancel));
    EXPECT_EQ(At(Find("hide btnCancel", cancel)), At(cancel));
}
