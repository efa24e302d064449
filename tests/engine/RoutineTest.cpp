/*
 * Checks when routines started on a component begin, resume and end relative to World frames. Host
 * supplies small routines that log their progress, and the fixture gives each test an empty world,
 * a reset clock and one Host, then steps time by 1/30 s a frame. The expected logs rest on one
 * rule: a routine runs inside StartCoroutine up to its first wait, and goes on from there in later
 * frames.
 */
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
constexpr int64_t Frame30 = 1'000'000'000 / 30;

struct Host : Component {
    std::vector<std::string> log;
    Routine WaitThenMark(double seconds, std::string tag) {
        log.push_back(tag + ">");
        co_await WaitForSeconds(seconds);
        // The frame number in the entry lets a test check the exact frame of resumption.
        log.push_back(tag + "@" + std::to_string(Time::FrameCount()));
    }
    Routine Ticker(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back(tag + std::to_string(i));
            // The last pass waits too, so a Ticker of 3 logs its last entry in the second frame
            // after its start but ends only in the third.
            co_await NextFrame();
        }
    }
    Routine Child() {
        log.push_back("child-start");
        co_await WaitForSeconds(0.1);
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Instant() {
        log.push_back("instant");
        // Makes this function a coroutine; with no co_await in it, it would otherwise be a plain
        // function that returns nothing.
        co_return;
    }
};

struct RoutineTest : ::testing::Test {
    Host* host = nullptr;
    void SetUp() override {
        World::Instance().Clear();
        Time::Reset();
        // Created after Clear, which would otherwise remove it again.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { World::Instance().Clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Instance().Frame(Frame30);
    }
};
} // namespace

TEST_F(RoutineTest, OneSecondWaitAt30FpsResumesOnFirstFrameAtOrPastOneSecond) {
    World::Instance().Frame(Frame30); // frame 1, t = 0
    host->StartCoroutine(host->WaitThenMark(1.0, "w"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"w>"})); // ran at once up to its wait
    // Brings the count to frame 30, at 29/30 s, one frame short of the wait's end.
    Frames(29);
    EXPECT_EQ(host->log.size(), 1u); // t = 0.967
    Frames(1);                        // frame 31, t = 1.0
    EXPECT_EQ(host->log.back(), "w@31");
}

TEST_F(RoutineTest, RoutineWithoutWaitFinishesInsideTheCall) {
    auto handle = host->StartCoroutine(host->Instant());
    EXPECT_EQ(host->log, (std::vector<std::string>{"instant"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    auto a = host->StartCoroutine(host->Ticker("a", 10));
    host->StartCoroutine(host->Ticker("b", 10));
    Frames(1);
    host->StopCoroutine(a);
    Frames(1);
    // The first frame logs a1 and b1; with a stopped, the second adds only b2.
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2"}));
    EXPECT_TRUE(a.IsDone());
    host->StopAllCoroutines();
    Frames(3);
    // Had b kept running, these three frames would have added b3 to b5.
    EXPECT_EQ(host->log.back(), "b2");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    // Frame 1 stands at t = 0, so frame 4 is the first to reach 0.1 s. The parent has to continue
    // in the same frame in which its child ends.
    Frames(4); // t = 0.1
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    struct Waiter : Component {
        bool resumed = false;
        Routine Wait(Coroutine other) {
            co_await other;
            resumed = true;
        }
    };
    auto other = host->StartCoroutine(host->Ticker("t", 3));
    auto* waiter = host->gameObject()->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait(other));
    // The ticker has logged t2 by now but still sits in its last wait, so the waiter must not have
    // moved on. It ends in the third frame, and the fourth leaves room for the waiter to resume
    // one frame later.
    Frames(2);
    EXPECT_FALSE(waiter->resumed);
    Frames(2);
    EXPECT_TRUE(waiter->resumed);
}

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
    host->StartCoroutine(host->Ticker("t", 100));
    Frames(1);
    // Destruction waits for the end of the frame, so one more frame must pass before the count is
    // checked. With 100 steps the ticker cannot have ended by itself.
    GameObject::Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(RoutineScheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, TwoRoutinesInterleaveAtFrameBoundariesOnly) {
    host->StartCoroutine(host->Ticker("a", 3));
    host->StartCoroutine(host->Ticker("b", 3));
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtItsNextWait) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            // Stopping from inside does not cut the running step short: steps still reaches 2, but
            // the wait is never resumed, or it would reach 3.
            StopAllCoroutines();
            ++steps; // the running step completes
            co_await NextFrame();
            ++steps;
        }
    };
    auto* s = host->gameObject()->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Frames(2);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(RoutineTest, StartedDuringRoutinePhaseFirstResumesNextFrame) {
    struct Starter : Component {
        Host* host = nullptr;
        Routine Run() {
            co_await NextFrame();
            // The new ticker logs "late0" inside this call. "late1" must wait for the next frame,
            // although the scheduler is still in the middle of resuming routines.
            host->StartCoroutine(host->Ticker("late", 2));
        }
    };
    auto* s = host->gameObject()->AddComponent<Starter>();
    s->host = host;
    s->StartCoroutine(s->Run());
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"late0"}));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"late0", "late1"}));
}
