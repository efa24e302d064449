/*
 * Steps a need bar through simulated time and checks how its fill moves, which picture it shows,
 * when its frame pulses and how it answers taps and selection. Most tests set the slider's fill or
 * the bar's target directly, advance the clock with Steps or Run, and then read the slider or the
 * recorded animation triggers.
 */
#include "NeedBarRig.h"
#include "ProgressFixture.h"

#include "engine/ui/Image.h"

#include <optional>

namespace {

using Status = StatusBar::Status;

class StatusBarTest : public ProgressTest {};

TEST_F(StatusBarTest, FillsFromEmptyToFullAtConstantSpeedChangingPictureAtTheQuarters) {
    NeedBarRig rig("Social");
    rig.slider->fillAmount = StatusBar::minSliderValue;
    rig.bar->targetValue = 1;

    // Each holds the fill at which its picture was first seen and is not overwritten afterwards.
    std::optional<float> medFrom, highFrom;
    int steps = 0;
    // The step limit ends the loop if the bar never fills; the exact step count below then fails.
    while (rig.slider->fillAmount < 1 && steps < 1000) {
        Steps(1);
        ++steps;
        const float fill = rig.slider->fillAmount;
        if (!medFrom && rig.slider->sprite == rig.med) medFrom = fill;
        if (!highFrom && rig.slider->sprite == rig.high) highFrom = fill;
        if (fill < 0.25f) {
            EXPECT_EQ(rig.slider->sprite, rig.low) << fill;
        }
    }
    // (1 - 0.075) / 0.4 = 2.3125 s: the step that would overshoot lands exactly on 1.
    EXPECT_EQ(steps, 116);
    EXPECT_EQ(rig.slider->fillAmount, 1.0f);
    ASSERT_TRUE(medFrom && highFrom);
    // One step moves the fill by 0.4 / 50 = 0.008, so a picture can change at most that far past
    // its threshold. From 0.075, 21 steps reach 0.243 and 22 reach 0.251, the first fill in the
    // medium range.
    EXPECT_NEAR(*medFrom, 0.25f, 0.0081f);
    EXPECT_GE(*medFrom, 0.25f);
    EXPECT_NEAR(*highFrom, 0.75f, 0.0081f);
    EXPECT_GE(*highFrom, 0.75f);
    EXPECT_EQ(rig.slider->sprite, rig.high);
}

TEST_F(StatusBarTest, EasesDownToALowerTargetAndStops) {
    NeedBarRig rig("Social");
    rig.slider->fillAmount = 0.9f;
    rig.bar->targetValue = 0.5f;
    Run(0.5); // 0.2 of the bar
    EXPECT_NEAR(rig.slider->fillAmount, 0.7f, 1e-4);
    EXPECT_EQ(rig.slider->sprite, rig.med);
    // The remaining 0.2 takes half a second. The spare half second shows that the fill stays on
    // the target instead of passing it.
    Run(1);
    EXPECT_EQ(rig.slider->fillAmount, 0.5f);
}

TEST_F(StatusBarTest, PicturesOnlyChangeWhileTheFillMoves) {
    NeedBarRig rig("Social");
    // Fill and target are equal, so nothing moves. A picture chosen from this fill would be the
    // medium one, which makes an unwanted update visible.
    rig.slider->fillAmount = 0.5f;
    rig.slider->sprite = rig.high; // as the scene left it
    rig.bar->targetValue = 0.5f;
    Run(1);
    EXPECT_EQ(rig.slider->sprite, rig.high);
}

struct PulseCase {
    float target;
    const char* trigger; // null: never pulses
};

class StatusBarPulseTest : public StatusBarTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(StatusBarPulseTest, PulsesEveryTenSecondsByTheNeedItShows) {
    const auto& c = GetParam();
    NeedBarRig rig("Hunger");
    rig.slider->fillAmount = c.target;
    rig.bar->targetValue = c.target;
    // Slightly over 30 s, so that rounding in the summed steps cannot push the third pulse out of
    // the run.
    Run(30.01);
    auto red = TriggerTimes("frameHunger", StatusBar::Anim_PulseRed);
    auto yellow = TriggerTimes("frameHunger", StatusBar::Anim_PulseYellow);
    if (!c.trigger) {
        EXPECT_TRUE(red.empty() && yellow.empty());
        return;
    }
    // Compared as std::string, because comparing the two char pointers would compare addresses and
    // not text.
    auto& pulses = std::string(c.trigger) == StatusBar::Anim_PulseRed ? red : yellow;
    auto& others = std::string(c.trigger) == StatusBar::Anim_PulseRed ? yellow : red;
    EXPECT_TRUE(others.empty());
    ASSERT_EQ(pulses.size(), 3u);
    for (size_t i = 0; i < pulses.size(); ++i)
        EXPECT_NEAR(pulses[i], 10.0 * (i + 1), 0.05);
}

// The values 0.25 and 0.75 pin the edges: each still belongs to the lower range, red and yellow
// respectively.
INSTANTIATE_TEST_SUITE_P(ByTarget, StatusBarPulseTest,
                         ::testing::Values(PulseCase{StatusBar::minSliderValue, StatusBar::Anim_PulseRed},
                                           PulseCase{0.25f, StatusBar::Anim_PulseRed},
                                           PulseCase{0.5f, StatusBar::Anim_PulseYellow},
                                           PulseCase{0.75f, StatusBar::Anim_PulseYellow},
                                           PulseCase{0.8f, nullptr}, PulseCase{1.0f, nullptr}));

// The count gains 6 s while low, stands still for 20 s while high and needs 4 s more at medium to
// reach 10. On the test's clock the pulse therefore comes at 6 + 20 + 4 = 30 s. A count restarted
// by either change of range would pulse later.
TEST_F(StatusBarTest, WarningCountCarriesOverFromLowToMediumAndWaitsWhileHigh) {
    NeedBarRig rig("Fun");
    rig.bar->targetValue = 0.1f;
    Run(6);
    rig.bar->targetValue = 0.9f;
    Run(20);
    EXPECT_TRUE(TriggerTimes("frameFun", StatusBar::Anim_PulseRed).empty());
    EXPECT_TRUE(TriggerTimes("frameFun", StatusBar::Anim_PulseYellow).empty());
    rig.bar->targetValue = 0.5f;
    Run(3.9);
    EXPECT_TRUE(TriggerTimes("frameFun", StatusBar::Anim_PulseYellow).empty());
    Run(0.2);
    auto yellow = TriggerTimes("frameFun", StatusBar::Anim_PulseYellow);
    ASSERT_EQ(yellow.size(), 1u);
    EXPECT_NEAR(yellow[0], 30.0, 0.05);
}

TEST_F(StatusBarTest, UpdateValueScalesTheNeedAndKeepsASliver) {
    NeedBarRig rig("Social");
    // The need is divided by 100 and held at 0.075 or above: 5 would give 0.05 and is raised,
    // while 7.5 lands exactly on the limit.
    const std::pair<float, float> cases[] = {{0, 0.075f}, {5, 0.075f}, {7.5f, 0.075f}, {50, 0.5f}, {100, 1}};
    for (auto [need, target] : cases) {
        rig.bar->UpdateValue(need);
        EXPECT_FLOAT_EQ(rig.bar->targetValue, target) << need;
    }
}

TEST_F(StatusBarTest, TapReportsItsNeedOnlyWithAReceiver) {
    NeedBarRig rig("Bathroom", Status::Bathroom);
    rig.bar->OnClick(); // no receiver yet: nothing to call
    std::vector<Status> taps;
    // The callback keeps a reference to taps, so the vector must outlive any later click. The
    // single entry expected below also shows that the earlier click is not delivered late.
    rig.bar->Init([&](Status s) { taps.push_back(s); });
    rig.bar->OnClick();
    EXPECT_EQ(taps, std::vector<Status>{Status::Bathroom});
}

TEST_F(StatusBarTest, SelectionSwapsTheFramePictureAndTheStarShows) {
    NeedBarRig rig("Social");
    rig.bar->ToggleSelectedState(true);
    EXPECT_EQ(rig.frame->sprite, rig.selected);
    rig.bar->ToggleSelectedState(false);
    EXPECT_EQ(rig.frame->sprite, rig.normal);
    rig.bar->ShowStar();
    rig.bar->Animate(StatusBar::Anim_PulseGreen);
    // The whole list is compared, so this also checks that switching the selection fired no
    // animation.
    EXPECT_EQ(AnimEvents(),
              (std::vector<std::string>{"starSocial Show trigger", "frameSocial PulseGreen trigger"}));
}

} // namespace
