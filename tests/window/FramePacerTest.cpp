/*
 * Checks the frame pacer by feeding it made-up clock readings in nanoseconds, so no test has to
 * sleep and the expected values are exact. BeginFrame takes the time a frame starts and returns
 * how far the world moves; WaitNanos takes the present time and returns how long is left until the
 * next frame is due. Both follow one grid of due times, which a slightly late frame keeps and a
 * very late one restarts.
 */
#include "engine/backends/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Engine::Sdl::FramePacer;

constexpr int64_t Ms = 1'000'000;
constexpr int64_t Frame30 = 33'333'333;

TEST(FramePacer, FramesOnTimeMoveTheWorldByWhatPassed) {
    FramePacer pacer(30);
    EXPECT_EQ(pacer.BeginFrame(1000 * Ms), Frame30); // the first frame lasts one frame
    EXPECT_EQ(pacer.WaitNanos(1000 * Ms + 10 * Ms), Frame30 - 10 * Ms);
    EXPECT_EQ(pacer.BeginFrame(1000 * Ms + Frame30), Frame30);
    EXPECT_EQ(pacer.BeginFrame(1000 * Ms + Frame30 + 40 * Ms), 40 * Ms); // a slow frame counts in full
}

TEST(FramePacer, HugeDeltasAreClampedToAFewFrames) {
    struct Case {
        const char* what;
        int64_t gap;
        int64_t delta;
    };
    // Three frames are 99,999,999 ns, so a gap of 5 s is cut to that; a backward step gives 0
    // rather than a negative delta.
    const Case cases[] = {
        {"two frames late", 2 * Frame30, 2 * Frame30},
        {"just at the limit", 3 * Frame30, 3 * Frame30},
        {"a debugger pause", 5000 * Ms, 3 * Frame30},
        {"the clock went back", -5 * Ms, 0},
    };
    for (const auto& c : cases) {
        FramePacer pacer(30);
        pacer.BeginFrame(1000 * Ms);
        EXPECT_EQ(pacer.BeginFrame(1000 * Ms + c.gap), c.delta) << c.what;
    }
}

TEST(FramePacer, ALateFrameShortensTheNextWaitSoTheRateHolds) {
    FramePacer pacer(30);
    const int64_t t0 = 1000 * Ms;
    pacer.BeginFrame(t0);
    pacer.BeginFrame(t0 + Frame30 + 5 * Ms); // woke 5 ms late
    // The next frame is due at t0 + 2 * Frame30, not a full frame after the late start, which
    // leaves 28,333,333 ns.
    EXPECT_EQ(pacer.WaitNanos(t0 + Frame30 + 5 * Ms), Frame30 - 5 * Ms);
    // Already past the next frame's time: no wait at all.
    EXPECT_EQ(pacer.WaitNanos(t0 + 3 * Frame30), 0);
}

TEST(FramePacer, AFrameMoreThanAFrameLateStartsAFreshGridInsteadOfRushing) {
    FramePacer pacer(30);
    const int64_t t0 = 1000 * Ms;
    pacer.BeginFrame(t0);
    const int64_t late = t0 + 500 * Ms;
    pacer.BeginFrame(late);
    // On the old grid the wait would be 0 until the 500 ms were caught up.
    EXPECT_EQ(pacer.WaitNanos(late), Frame30);
    EXPECT_EQ(pacer.BeginFrame(late + Frame30), Frame30);
}

TEST(FramePacer, TheGamesTargetRateRulesAndMinusOneLeavesItToTheHost) {
    FramePacer pacer(30);
    pacer.SetTargetFrameRate(60);
    EXPECT_EQ(pacer.FrameNanos(), 16'666'667);
    pacer.BeginFrame(0);
    EXPECT_EQ(pacer.WaitNanos(0), 16'666'667);
    EXPECT_EQ(pacer.BeginFrame(200 * Ms), 3 * 16'666'667); // clamped at the new rate
    pacer.SetTargetFrameRate(-1);
    // Neither -1 nor 0 is an error; both bring back the constructor's rate.
    EXPECT_EQ(pacer.FrameNanos(), Frame30);
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.FrameNanos(), Frame30);
}

TEST(FramePacer, RestartMakesTheNextFrameAFirstFrame) {
    FramePacer pacer(30);
    pacer.BeginFrame(0);
    pacer.Restart();
    // No frame has begun since the restart, so there is no due time to wait for.
    EXPECT_EQ(pacer.WaitNanos(10'000 * Ms), 0);
    EXPECT_EQ(pacer.BeginFrame(10'000 * Ms), Frame30);
}

TEST(FramePacer, ADefaultRateBelowOneIsRefused) {
    EXPECT_THROW(FramePacer(0), std::invalid_argument);
}

} // namespace
