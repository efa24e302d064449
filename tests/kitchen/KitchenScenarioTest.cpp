// The kitchen's scenarios of the content pack, run through the game's own executable: what the
// child sees and hears, in order and on time.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames

TEST(KitchenScenario, AWholeMealThroughThreeLevels) {
    const ScenarioTrace t("kitchen/full-meal.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t kitchen = t.Find("scene RoomKitchen");
    const size_t begun = t.Find("show btnCancel", kitchen);
    const size_t firstRequest = t.Find("log Kitchen CallForFood", begun);
    EXPECT_NEAR(t.TimeOf(firstRequest), t.TimeOf(begun), Frame) << "the pet asks as the room begins";

    // The swipe down does nothing; right and left each turn the row with the slide sound.
    const size_t slide = t.Find("play 0 slide_plate", begun);
    EXPECT_EQ(t.Count("anim petAnimator Eat", begun, slide) + t.Count("anim petAnimator Deny", begun, slide),
              0);
    EXPECT_EQ(t.EventOf(t.Find("play 0 ", slide + 1)), "play 0 slide_plate") << "there and back";

    // At least one wrong plate: a shake of the head, a dislike line, the same request again.
    const size_t deny = t.Find("anim petAnimator Deny trigger", begun);
    const size_t dislike = t.Find("play 1 ", deny);
    EXPECT_TRUE(t.EventOf(dislike).starts_with("play 1 VODislikeFood_")) << t.EventOf(dislike);
    EXPECT_NEAR(t.TimeOf(dislike), t.TimeOf(deny), Frame);
    const size_t asked = t.Find("play 1 ", t.FindLast("log Kitchen CallForFood", deny));
    const size_t again = t.Find("log Kitchen CallForFood", deny);
    EXPECT_EQ(t.EventOf(t.Find("play 1 ", again)), t.EventOf(asked)) << "the same food";

    // Six foods in all; each bite is praised 2 s later.
    const size_t ended = t.Find("log Kitchen OnFinishEating food ended", begun);
    EXPECT_EQ(t.Count("play 0 chewing", begun, ended), 6);
    for (size_t at = begun; at < ended; ++at) {
        if (t.EventOf(at) != "play 0 chewing") continue;
        EXPECT_NEAR(t.TimeOf(t.Find("play 1 VOLikeFood_", at)) - t.TimeOf(at), 2, Frame)
            << "bite at " << t.TimeOf(at);
    }
    // Two level ends, each followed a second later by the next row's first request.
    EXPECT_EQ(t.Count("play 0 correct", begun, ended), 2);
    const size_t correct = t.Find("play 0 correct", begun);
    EXPECT_NEAR(t.TimeOf(t.Find("log Kitchen CallForFood", correct)) - t.TimeOf(correct), 1, Frame);

    // Praise, then the main room, where the hunger gain lands 1.2 s after it opens, its
    // experience saved with it.
    const size_t praise = t.Find("play 1 VOGoodJob", ended);
    EXPECT_NEAR(t.TimeOf(praise), t.TimeOf(ended), Frame);
    const size_t main = t.Find("scene RoomMain", praise);
    const size_t gain = t.Find("anim frameHunger PulseGreen trigger", main);
    EXPECT_NEAR(t.TimeOf(gain) - t.TimeOf(main), 1.2, Frame);
    EXPECT_EQ(t.EventOf(t.Find("prefs StatusHunger", gain)), "prefs StatusHunger 40");
    const size_t level = t.Find("prefs PlayerLevel", gain);
    EXPECT_EQ(t.TimeOf(level), t.TimeOf(gain));
    EXPECT_EQ(t.EventOf(level), "prefs PlayerLevel 15");
}

TEST(KitchenScenario, ASidePlateTappedComesToTheCentreAndAnUnansweredRequestIsAskedAgain) {
    const ScenarioTrace t("kitchen/side-plate-and-asking-again.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t begun = t.Find("show btnCancel", t.Find("scene RoomKitchen"));
    const size_t first = t.Find("log Kitchen CallForFood", begun);
    const std::string food = t.EventOf(t.Find("play 1 ", first));
    EXPECT_NEAR(t.TimeOf(t.Find("show thoughtBubble", begun)), t.TimeOf(first), Frame)
        << "the food's picture shows above the pet as it asks";

    // The centre tap at the end is the first offer, right or wrong; before it, two taps on
    // side plates, each a turn of the row and no offer, and the same food asked for every six
    // seconds, its picture still shown.
    size_t offer = first;
    std::vector<size_t> asked;
    for (; offer < t.lines.size(); ++offer) {
        const std::string& e = t.EventOf(offer);
        if (e == "anim petAnimator Deny trigger" || e == "anim petAnimator Eat trigger") break;
        if (e == "log Kitchen CallForFood") asked.push_back(offer);
    }
    ASSERT_LT(offer, t.lines.size());
    EXPECT_EQ(t.Count("play 0 slide_plate", first, offer), 2);
    ASSERT_GE(asked.size(), 3u);
    for (size_t i = 1; i < asked.size(); ++i) {
        EXPECT_NEAR(t.TimeOf(asked[i]) - t.TimeOf(asked[i - 1]), 6, Frame);
        EXPECT_EQ(t.EventOf(t.Find("play 1 ", asked[i])), food);
    }
    EXPECT_EQ(t.Count("hide thoughtBubble", first, offer), 0);
}

TEST(KitchenScenario, AFullPetRefusesToEat) {
    const ScenarioTrace t("kitchen/refusal-when-full.scn");
    ASSERT_EQ(t.exitCode, 0);
    // Three meals, each with its gain in the main room; the third fills the hunger and pays
    // the day's reward.
    size_t at = 0;
    for (int meal = 1; meal <= 3; ++meal) {
        at = t.Find("log Kitchen OnFinishEating food ended", at);
        at = t.Find("anim frameHunger PulseGreen trigger", t.Find("scene RoomMain", at));
    }
    EXPECT_TRUE(t.Has("play 0 daily_reward", at));

    const size_t fourth = t.Find("scene RoomKitchen", at);
    const size_t deny = t.Find("anim petAnimator Deny trigger", fourth);
    const size_t line = t.Find("play 1 VONotHungry_", deny);
    EXPECT_NEAR(t.TimeOf(line) - t.TimeOf(deny), 1.2, Frame);
    const size_t back = t.Find("scene RoomMain", line);
    EXPECT_EQ(t.Count("log Kitchen CallForFood", fourth, back), 0) << "no plate, no request";
    EXPECT_EQ(t.Count("show btnCancel", fourth, back), 0);
    EXPECT_FALSE(t.Has("anim frameHunger PulseGreen", back));
}

TEST(KitchenScenario, LeavingEarlyThroughTheCancelButtonAwardsNothing) {
    const ScenarioTrace t("kitchen/cancel.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t kitchen = t.Find("scene RoomKitchen");
    const size_t bite = t.Find("play 0 chewing", kitchen);
    const size_t level2 = t.Find("play 0 correct", bite);
    const size_t click = t.Find("play 0 click", level2);
    EXPECT_EQ(t.Count("anim petAnimator Eat", click), 0) << "the button's tap offers no plate";
    EXPECT_EQ(t.Count("anim petAnimator Deny", click), 0);
    const size_t main = t.Find("scene RoomMain", click);
    EXPECT_NEAR(t.TimeOf(main), t.TimeOf(click), Frame);
    EXPECT_FALSE(t.Has("anim frameHunger PulseGreen", main));
    EXPECT_FALSE(t.Has("prefs PlayerLevel", kitchen));
    for (size_t i = main; i < t.lines.size(); ++i) {
        if (t.EventOf(i).starts_with("prefs StatusHunger")) {
            EXPECT_EQ(t.EventOf(i), "prefs StatusHunger 0");
        }
    }
}

} // namespace
