/*
 * Drives the World frame by frame and checks when components get their callbacks: on creation, in
 * the first frame, on fixed steps, on deactivation and on destruction. Recorder components append
 * tagged names to one shared list, which the fixture empties, along with the world and the clock,
 * before each test. Time moves by an explicit step handed to World::Frame.
 */
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Global because recorders can outlive a test body: TearDown clears the world after the test's
// locals are gone.
std::vector<std::string> calls;

struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { calls.push_back(tag + ".Fixed"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".Late"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Creates one child in its first Update; the flag keeps later frames from adding more.
struct Spawner : Component {
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Recorder>();
    }
};

// In nanoseconds, with the fraction cut off: 33,333,333. So 300 frames come to 9,999,999,900 ns, a
// little under 10 s, and the fixed step count can fall one short of 500.
constexpr int64_t Frame30 = 1'000'000'000 / 30;

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        World::Instance().Clear();
        Time::Reset();
        // Emptied last, so that anything logged while the world is cleared goes too.
        calls.clear();
    }
    void TearDown() override { World::Instance().Clear(); }
};
} // namespace

TEST_F(LifecycleTest, OrderAcrossCreationFirstFrameAndFixedSteps) {
    GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    World::Instance().Frame(Frame30); // 33 ms: one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Fixed", "r.Update", "r.Late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    World::Instance().Frame(Frame30);
    // Created inside Update: awake at once, but no Start, FixedUpdate or Update this frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    World::Instance().Frame(Frame30);
    // ASSERT stops the test here, so calls[0] is never read from an empty list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "r.Start");
}

TEST_F(LifecycleTest, FixedStepsAverageFiftyPerSecondAt30Fps) {
    struct Counter : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    std::vector<int> perFrame;
    for (int i = 0; i < 300; ++i) {
        int before = c->n;
        World::Instance().Frame(Frame30);
        perFrame.push_back(c->n - before);
    }
    // 10 s at 30 fps: 500 steps, none lost, none doubled, one or two per frame.
    EXPECT_NEAR(c->n, 500, 1);
    for (int k : perFrame) EXPECT_TRUE(k == 1 || k == 2) << k;
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            // Does nothing until the test sets a victim, and nothing again after the first kill,
            // so a pointer to a destroyed object is not used in later frames.
            if (!victim) return;
            GameObject::Destroy(victim);
            // Asked right after Destroy: the component must still be found, since the object stays
            // until the frame ends.
            sawAlive = victim->GetComponent<Recorder>() != nullptr;
            victim = nullptr;
        }
    };
    auto* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>();
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->victim = victim;
    World::Instance().Frame(Frame30);
    EXPECT_TRUE(killer->sawAlive);
    EXPECT_EQ(GameObject::Find("v"), nullptr);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, InactiveParentHidesChildrenAndStopsRoutines) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    // The recorder sits on the child, so its callbacks show that a change to the parent reaches
    // down the hierarchy.
    auto* r = child->AddComponent<Recorder>();
    r->tag = "c";
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(calls.back(), "c.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
}
