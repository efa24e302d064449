/*
 * Plays tweens on the simulated clock and checks the value, the completion callback and the active
 * count at chosen frames. Each test makes its objects, starts tweens or a sequence on them, then
 * calls Frames to move time on. Without a second argument a frame is 33,333,333 ns, so 15 frames
 * stand for half a second. The cases run from easing, end frames and sequence order to loops,
 * kills and targets destroyed while their tweens still run. The World, the tweens and the clock
 * are shared statics, which the fixture resets before and after each test.
 */
#include "FrameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <cmath>

using namespace Engine;

namespace {
struct TweenTest : FrameFixture {
    Transform* Object(const char* name = "cup") { return GameObject::Create(name)->transform(); }
};

// Frames per second, and the frame on which a 0.5 s tween must end: the first at or past 0.5 s.
struct EndCase {
    int fps;
    int endFrame;
};
// Joins the fixture's helpers with a parameter, so one test body runs once for each frame rate.
struct TweenEnd : TweenTest, ::testing::WithParamInterface<EndCase> {};
} // namespace

TEST_P(TweenEnd, HalfSecondMoveEndsExactlyAtItsTargetOnTheFrameAtOrPastHalfASecond) {
    const auto [fps, endFrame] = GetParam();
    // Adding half the divisor rounds to the nearest nanosecond. At 30 fps this gives 33,333,333
    // ns, so 15 frames sum to 499,999,995 ns, and the tween is still expected to end on the 15th.
    const int64_t delta = (1'000'000'000LL + fps / 2) / fps;
    auto* t = Object();
    // From here, start + (target - start) × 1 is not the target in float arithmetic.
    t->SetPosition({1000.3f, 3.3f, 0});
    const Vector3 target{0.3f, 0.1f, 0};
    int completions = 0;
    Tweens::Move(t, target, 0.5)->OnComplete([&] { ++completions; });
    // Stops one frame early. At 7 fps that is 3 frames, about 0.43 s, and the fourth reaches 0.57
    // s.
    Frames(endFrame - 1, delta);
    EXPECT_NE(t->position(), target);
    EXPECT_EQ(completions, 0);
    Frames(1, delta);
    EXPECT_EQ(t->position(), target);
    EXPECT_EQ(completions, 1);
    // Further frames show that the callback does not fire again and that the finished tween has
    // left the active list.
    Frames(3, delta);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// At 7 fps half a second falls between frames: 3.5 frames round up to 4.
INSTANTIATE_TEST_SUITE_P(FrameRates, TweenEnd,
                         ::testing::Values(EndCase{30, 15}, EndCase{60, 30}, EndCase{24, 12}, EndCase{7, 4}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

// Halfway through, out-quad gives 1 - (1 - 0.5)² = 0.75, hence 75 of 100.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheFirstStepIsTheFrameAfterTheCall) {
    auto* t = Object();
    t->localPosition = {0, 0, 0};
    Tweens::LocalMove(t, {100, 0, 0}, 1.0);
    Frames(15); // 0.5 s
    EXPECT_NEAR(t->localPosition.x, 75, 1e-3);
    // Made inside a frame (here by a completion callback) it also starts in the next one.
    auto* u = Object("plate");
    // The move ends on its third frame, and only then is the scale made. The plate must therefore
    // be untouched after frame 3 and smaller after frame 4.
    Tweens::LocalMove(t, {100, 0, 0}, 0.1)->OnComplete([u] { Tweens::Scale(u, {0, 0, 0}, 1.0); });
    Frames(3);
    EXPECT_EQ(u->localScale, Vector3::One());
    Frames(1);
    EXPECT_LT(u->localScale.x, 1);
}

TEST_F(TweenTest, SequenceWithAPartInsertedAtHalfTimeStartsItWhereTheFirstEnded) {
    auto* cup = Object();
    cup->SetPosition({0, 0, 0});
    int done = 0;
    auto s = Tweens::NewSequence();
    s->Append(Tweens::Move(cup, {300, 0, 0}, 1.0));
    // Added out of time order: the parts still play in time order.
    s->Insert(0.5, Tweens::Scale(cup, {1, 1, 1}, 0.5));
    // Neither inserted part reaches past the move's end at 1.0 s, so the duration stays 1.0.
    s->Insert(0, Tweens::Scale(cup, {1.1f, 1.1f, 1}, 0.5));
    s->OnComplete([&] { ++done; });
    EXPECT_DOUBLE_EQ(s->Duration(), 1.0);
    // Frames of 0.2 s do not land on 0.5: the first scale must still finish at 1.1 before
    // the second takes it as its start value.
    Frames(2, 200'000'000); // 0.4 s
    // The first scale is 0.4 / 0.5 = 0.8 through, which eases to 1 - 0.2² = 0.96 and a scale of
    // 1.096.
    EXPECT_NEAR(cup->localScale.x, 1 + 0.1 * (1 - 0.2 * 0.2), 1e-5);
    Frames(1, 200'000'000); // 0.6 s: 0.1 s into the scale back
    // The second scale is 0.1 / 0.5 = 0.2 through, which eases to 1 - 0.8² = 0.36. Counted from
    // 1.1 that is 1.064; a start value taken before the first part had finished would give less.
    EXPECT_NEAR(cup->localScale.x, 1.1 - 0.1 * (1 - 0.8 * 0.8), 1e-5);
    EXPECT_EQ(cup->localScale.z, 1);
    Frames(1, 200'000'000);
    EXPECT_EQ(done, 0);
    Frames(1, 200'000'000); // 1.0 s
    EXPECT_EQ(cup->position(), Vector3(300, 0, 0));
    EXPECT_EQ(cup->localScale, Vector3(1, 1, 1));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, AppendRunsAfterAndJoinRunsTogether) {
    auto* a = Object("a");
    auto* b = Object("b");
    auto s = Tweens::NewSequence();
    s->Append(Tweens::LocalMove(a, {10, 0, 0}, 0.5));
    s->Append(Tweens::LocalMove(a, {20, 0, 0}, 0.5));
    // Join starts its tween with the last appended one, at 0.5 s, so b moves from 0.5 s to 0.75 s
    // and does not lengthen the sequence.
    s->Join(Tweens::LocalMove(b, {5, 0, 0}, 0.25));
    EXPECT_DOUBLE_EQ(s->Duration(), 1.0);
    Frames(15);
    EXPECT_EQ(a->localPosition.x, 10);
    EXPECT_EQ(b->localPosition.x, 0);
    Frames(8); // 0.767 s
    EXPECT_EQ(b->localPosition.x, 5);
    EXPECT_LT(a->localPosition.x, 20);
}

TEST_F(TweenTest, SequenceRefusesATweenThatAlreadyRuns) {
    auto* a = Object();
    auto running = Tweens::LocalMove(a, {10, 0, 0}, 1.0);
    // One frame is enough for the tween to count as started, and a started tween cannot be
    // appended.
    Frames(1);
    auto s = Tweens::NewSequence();
    s->Append(running);
    EXPECT_TRUE(Logged("Sequence.Append: the tween has already started on its own"));
    EXPECT_DOUBLE_EQ(s->Duration(), 0);
    // No frame runs before this one is appended, so the endless loop is the reason for its
    // refusal.
    auto endless = Tweens::LocalMove(a, {0, 0, 0}, 1.0);
    endless->SetLoops(-1);
    s->Append(endless);
    EXPECT_TRUE(Logged("loops forever"));
}

// Each leg lasts 1 s, or 30 frames. An odd number of legs ends at 1 and an even number at 0, so
// frame 300, after ten legs, reads 0. The comparisons are exact: a turn must land on the end value
// itself.
TEST_F(TweenTest, LoopingFadeTurnsExactlyAtEachEndAndNeverCompletes) {
    float alpha = 0;
    bool completed = false;
    auto fade = Tweens::To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0);
    fade->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    struct Check {
        int frames; // at 30 fps, from the start
        float alpha;
    };
    int at = 0;
    for (const Check& c : {Check{30, 1}, Check{60, 0}, Check{90, 1}, Check{120, 0}, Check{300, 0}}) {
        Frames(c.frames - at);
        at = c.frames;
        EXPECT_EQ(alpha, c.alpha) << "after " << c.frames << " frames";
    }
    // On the way back it falls, on the way out it rises.
    Frames(15);
    // Frame 315 is the middle of the eleventh leg, which rises.
    float before = alpha;
    Frames(1);
    EXPECT_GT(alpha, before);
    // One whole leg further on, the same point lies on a falling leg.
    Frames(30);
    before = alpha;
    Frames(1);
    EXPECT_LT(alpha, before);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(fade->IsActive());
}

TEST_F(TweenTest, FiniteYoyoEndsBackAtItsStart) {
    float v = 2;
    // A loop is one leg, so two yoyo loops of 0.5 s are one trip out and back, 30 frames in all.
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 4.0f, 0.5)->SetLoops(2, LoopType::Yoyo);
    Frames(15);
    EXPECT_EQ(v, 4);
    Frames(15);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItStands) {
    auto* t = Object();
    bool completed = false;
    auto move = Tweens::LocalMove(t, {90, 0, 0}, 1.0);
    move->OnComplete([&] { completed = true; });
    Frames(10);
    const Vector3 stood = t->localPosition;
    EXPECT_GT(stood.x, 0);
    move->Kill();
    // Fifty frames in total pass the 1 s duration, so a move that had survived the kill would have
    // arrived and called back.
    Frames(40);
    EXPECT_EQ(t->localPosition, stood);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    auto* a = Object("a");
    auto* b = Object("b");
    Tweens::LocalMove(a, {10, 0, 0}, 1.0);
    Tweens::Scale(a, {2, 2, 1}, 1.0);
    Tweens::LocalMove(b, {10, 0, 0}, 1.0);
    Frames(3);
    const Vector3 scale = a->localScale;
    // Kill returns how many tweens it stopped: here the move and the scale of a.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Frames(30);
    EXPECT_EQ(a->localScale, scale);
    EXPECT_EQ(b->localPosition.x, 10);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    auto* a = Object("a");
    auto* b = Object("b");
    bool completed = false;
    Tweens::LocalMove(a, {10, 0, 0}, 0.5)->OnComplete([&] { completed = true; });
    auto s = Tweens::NewSequence();
    // The destroyed object is the target of a tween on its own and of a part inside a sequence;
    // both must stop.
    s->Append(Tweens::LocalMove(a, {10, 0, 0}, 0.5));
    s->Join(Tweens::LocalMove(b, {10, 0, 0}, 0.5));
    Frames(3);
    GameObject::Destroy(a->gameObject());
    // A new object may take the freed one's place in memory; it must not be moved.
    auto* c = Object("c");
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(c->localPosition, Vector3());
    EXPECT_EQ(b->localPosition.x, 10); // the rest of the sequence plays on
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(TweenTest, ObjectDestroyedLateInAFrameIsNotConfusedWithANewObjectInItsPlace) {
    // Destroys its victim in LateUpdate and creates one new object in a later frame's Update, so
    // the tween system meets the newcomer without having had a step in between to notice the loss.
    struct Stagehand : Component {
        GameObject* victim = nullptr;
        bool create = false;
        GameObject* created = nullptr;
        void Update() override {
            if (create && !created) created = GameObject::Create("newcomer");
        }
        void LateUpdate() override {
            if (!victim) return;
            GameObject::Destroy(victim); // after this frame's tween step
            victim = nullptr;
            create = true;
        }
    };
    auto* old = Object("old");
    // Kept only to compare addresses; the object it points to is gone by the time it is used.
    const void* oldAddress = old->gameObject();
    Tweens::LocalMove(old, {50, 0, 0}, 1.0);
    Frames(2);
    auto* hand = GameObject::Create("hand")->AddComponent<Stagehand>();
    hand->victim = old->gameObject();
    Frames(3);
    ASSERT_NE(hand->created, nullptr);
    // Usually the allocator hands the freed memory straight to the newcomer.
    if (hand->created != oldAddress) GTEST_LOG_(INFO) << "the newcomer got other memory";
    EXPECT_EQ(hand->created->transform()->localPosition, Vector3());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, MissingTransformIsReportedAndChainsHarmlessly) {
    // The call must still return something that OnComplete can be chained to, although no tween
    // becomes active.
    Tweens::Move(nullptr, {1, 1, 0}, 1.0)->OnComplete([] {});
    EXPECT_TRUE(Logged("Tweens.Move: no transform given"));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ImageGlowPulsesThenStopsWhereItIsAndFadesOut) {
    auto* glow = GameObject::Create("imgGlow")->AddComponent<Image>();
    glow->color = {1, 1, 1, 0};
    Tweens::Fade(glow, 1, 1.0)->SetLoops(-1, LoopType::Yoyo);
    // 40 frames are 1.33 s: one leg up and a third of the leg down.
    Frames(40); // on the way back down
    const float stood = glow->color.a;
    EXPECT_GT(stood, 0);
    EXPECT_LT(stood, 1);
    EXPECT_EQ(Tweens::Kill(glow), 1); // held as the Image, matched as the widget
    EXPECT_EQ(glow->color.a, stood);
    // The new fade starts from the alpha left by the kill and must change alpha alone, leaving the
    // other channels at 1.
    Tweens::Fade(glow, 0, 0.5);
    Frames(15);
    EXPECT_EQ(glow->color, Color(1, 1, 1, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, FadeEndsWhenItsImageIsRemoved) {
    auto* o = GameObject::Create("icon");
    auto* image = o->AddComponent<Image>();
    Tweens::Fade(image, 0, 1.0);
    Frames(2);
    // Only the component is destroyed; its object stays alive, so the tween has to follow the
    // image and not the object.
    GameObject::Destroy(image);
    Frames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(Logged("Fade"));
}
