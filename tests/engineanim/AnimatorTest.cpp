/*
 * Drives Animator components frame by frame and checks parameters, state changes, poses and tints.
 * The fixture listens to the static ParameterChanged event and keeps what it hears in changes,
 * while refused calls and bad references are looked up with Logged. Small builders make states,
 * keys, transitions and conditions, and Pet joins them into one machine shared by two tests.
 * Parameters set between calls to Frames take effect when the next frame evaluates the
 * transitions, so a test sets, steps and then reads CurrentState.
 */
#include "FrameFixture.h"

#include "engine/anim/Animator.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

#include <tuple>

using namespace Engine;

namespace {
using Change = std::tuple<std::string, std::string, std::string>;

struct AnimatorTest : FrameFixture {
    std::vector<Change> changes;
    // The handler captures this and the event is static, so TearDown has to clear it; a handler
    // left behind would write into a destroyed fixture.
    void SetUp() override {
        FrameFixture::SetUp();
        Animator::ParameterChanged.Clear();
        Animator::ParameterChanged += [this](Animator* a, const std::string& p, const std::string& v) {
            changes.emplace_back(a->gameObject()->name, p, v);
        };
    }
    void TearDown() override {
        Animator::ParameterChanged.Clear();
        FrameFixture::TearDown();
    }

    static AnimatorState State(std::string name, std::vector<AnimationKeyframe> keys = {},
                               bool loop = false) {
        AnimatorState s;
        s.name = std::move(name);
        s.keys = std::move(keys);
        s.loop = loop;
        return s;
    }
    static AnimationKeyframe Key(float time, Vector2 position = {0, 0}) {
        AnimationKeyframe k;
        k.time = time;
        k.pose.position = position;
        return k;
    }
    // An empty from means any state. The conditions must all hold, and exitTime makes the
    // transition wait for the end of the clip.
    static AnimatorTransition When(std::string from, std::string to,
                                   std::vector<AnimatorCondition> conditions, bool exitTime = false) {
        return {std::move(from), std::move(to), std::move(conditions), exitTime};
    }
    static AnimatorCondition Is(std::string parameter,
                                AnimatorConditionMode mode = AnimatorConditionMode::True, int value = 0) {
        return {std::move(parameter), mode, value};
    }

    // The pet's kind of machine: a one-shot greeting, speaking while a bool holds, and a
    // dance chosen by an integer.
    Animator* Pet() {
        auto* a = GameObject::Create("pet")->AddComponent<Animator>();
        // No default state is named, so the machine starts in the first one, Idle. Hello lasts 0.4
        // s, the time of its last key.
        a->states = {State("Idle"), State("Hello", {Key(0), Key(0.2f, {0, 30}), Key(0.4f)}), State("Speak"),
                     State("Dance1"), State("Dance2")};
        using M = AnimatorConditionMode;
        a->transitions = {
            When("", "Hello", {Is("Hello")}),
            When("Hello", "Idle", {}, true),
            When("Idle", "Speak", {Is("Speaking")}),
            When("Speak", "Idle", {Is("Speaking", M::False)}),
            When("Idle", "Dance1", {Is("Dancing"), Is("DanceOption", M::Equals, 1)}),
            When("Idle", "Dance2", {Is("Dancing"), Is("DanceOption", M::Equals, 2)}),
            When("Dance1", "Idle", {Is("Dancing", M::False)}),
            When("Dance2", "Idle", {Is("Dancing", M::False)}),
        };
        return a;
    }
};
} // namespace

TEST_F(AnimatorTest, ParametersReadBackExactlyAndEverySetIsAnnounced) {
    auto* a = GameObject::Create("pet")->AddComponent<Animator>();
    a->SetBool("Speaking", true);
    a->SetBool("Speaking", true); // unchanged, still announced: the trace shows what was asked
    a->SetInteger("DanceOption", 3);
    a->SetTrigger("Hello");
    a->ResetTrigger("Hello");
    a->SetBool("Listening", false);
    EXPECT_TRUE(a->GetBool("Speaking"));
    EXPECT_FALSE(a->GetBool("Listening"));
    EXPECT_EQ(a->GetInteger("DanceOption"), 3);
    EXPECT_FALSE(a->IsTriggerSet("Hello"));
    // Reading a parameter nobody set gives false and, as the last check shows, logs no problem.
    EXPECT_FALSE(a->GetBool("NeverSet"));
    EXPECT_EQ(changes, (std::vector<Change>{{"pet", "Speaking", "true"},
                                            {"pet", "Speaking", "true"},
                                            {"pet", "DanceOption", "3"},
                                            {"pet", "Hello", "trigger"},
                                            {"pet", "Hello", "reset"},
                                            {"pet", "Listening", "false"}}));
    EXPECT_TRUE(problems.empty());
}

TEST_F(AnimatorTest, DeclaredParametersStartAtTheirDefaultsAndRefuseStrangers) {
    auto* a = GameObject::Create("cup")->AddComponent<Animator>();
    // The last two values are the bool and integer defaults; the one that matches the type is what
    // the getter returns before any set.
    a->parameters = {{"Open", AnimatorParameterType::Bool, true, 0},
                     {"Option", AnimatorParameterType::Int, false, 2},
                     {"Pulse", AnimatorParameterType::Trigger, false, 0}};
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_EQ(a->GetInteger("Option"), 2);
    a->SetBool("Opne", true); // misspelt
    a->SetInteger("Open", 1); // wrong kind
    a->SetTrigger("Option");  // wrong kind
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Logged("Animator on \"cup\": SetBool: no parameter \"Opne\""))
        << ::testing::PrintToString(problems);
    EXPECT_TRUE(Logged("parameter \"Open\" is Bool, not Int"));
    EXPECT_TRUE(Logged("parameter \"Option\" is Int, not Trigger"));
}

TEST_F(AnimatorTest, UndeclaredParameterKeepsTheKindOfItsFirstSet) {
    auto* a = GameObject::Create("pet")->AddComponent<Animator>();
    a->SetTrigger("Bore");
    // The kind was fixed by SetTrigger, so this is refused and the trigger stays set.
    a->SetBool("Bore", true);
    EXPECT_TRUE(a->IsTriggerSet("Bore"));
    EXPECT_TRUE(Logged("parameter \"Bore\" is Trigger, not Bool"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndTheOneShotReturnsToTheDefault) {
    auto* a = Pet();
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetTrigger("Hello");
    EXPECT_TRUE(a->IsTriggerSet("Hello"));
    // The trigger is spent by the frame that enters Hello, and the state's time starts at 0 on
    // that frame.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hello");
    EXPECT_FALSE(a->IsTriggerSet("Hello"));
    Frames(11); // 0.367 s into a 0.4 s clip
    EXPECT_EQ(a->CurrentState(), "Hello");
    // The twelfth frame after entry reaches 12/30 = 0.4 s, the end of the clip, so the transition
    // without conditions is taken.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerNoTransitionTakesStaysSet) {
    auto* a = GameObject::Create("pet")->AddComponent<Animator>();
    a->states = {State("Idle"), State("Speak"), State("Hello")};
    a->transitions = {When("Idle", "Hello", {Is("Hello")}), When("Idle", "Speak", {Is("Speaking")}),
                      When("Speak", "Idle", {Is("Speaking", AnimatorConditionMode::False)})};
    a->SetBool("Speaking", true);
    Frames(1);
    ASSERT_EQ(a->CurrentState(), "Speak");
    a->SetTrigger("Hello"); // nothing leads from Speak to Hello
    Frames(5);
    EXPECT_TRUE(a->IsTriggerSet("Hello"));
    a->SetBool("Speaking", false);
    // One transition per frame: this one leaves Speak for Idle, and only the next uses the waiting
    // trigger to reach Hello.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hello");
    EXPECT_FALSE(a->IsTriggerSet("Hello"));
}

TEST_F(AnimatorTest, BoolsAndIntegersChooseStates) {
    auto* a = Pet();
    struct Case {
        bool dancing;
        int option;
        const char* state;
    };
    // No transition joins the two dances, so Dancing is switched off between them to go back
    // through Idle. With {false, 2} the option still matches, but Dancing does not hold, so Dance2
    // is left.
    for (const Case& c :
         {Case{true, 2, "Dance2"}, Case{false, 2, "Idle"}, Case{true, 1, "Dance1"}, Case{false, 1, "Idle"}}) {
        a->SetInteger("DanceOption", c.option);
        a->SetBool("Dancing", c.dancing);
        Frames(1);
        EXPECT_EQ(a->CurrentState(), c.state) << c.dancing << " " << c.option;
    }
    a->SetBool("Speaking", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Speak");
    // Greeting from any state, then back to the default, not to where it came from.
    a->SetTrigger("Hello");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hello");
}

TEST_F(AnimatorTest, TransitionFromAnyStateDoesNotRestartTheStateItLeadsTo) {
    auto* a = GameObject::Create("pet")->AddComponent<Animator>();
    a->states = {State("Idle"), State("Listen", {Key(0), Key(1, {0, 5})}, true)};
    a->transitions = {When("", "Listen", {Is("Listening")}),
                      When("Listen", "Idle", {Is("Listening", AnimatorConditionMode::False)})};
    a->SetBool("Listening", true);
    // The first frame enters Listen at time 0 and the other ten add 10/30 s. Listening stays true
    // throughout, so a transition that re-entered its own state would hold the time at 0.
    Frames(11);
    EXPECT_EQ(a->CurrentState(), "Listen");
    EXPECT_NEAR(a->StateTime(), 10.0 / 30, 1e-6);
}

TEST_F(AnimatorTest, PoseShowsBetweenFramesButGameCodeAndTweensSeeTheirOwnPlacement) {
    // Records the placement that game code sees in Update, which must be free of the animator's
    // offset.
    struct Watcher : Component {
        std::vector<Vector3> seen;
        void Update() override { seen.push_back(transform()->localPosition); }
    };
    auto* o = GameObject::Create("cup");
    auto* watcher = o->AddComponent<Watcher>();
    auto* a = o->AddComponent<Animator>();
    // Both keys are equal, so the offset is (0, 10) at whatever time the pose is sampled.
    a->states = {State("Bob", {Key(0, {0, 10}), Key(1, {0, 10})}, true)};
    Tweens::LocalMove(o->transform(), {100, 0, 0}, 0.5);
    Frames(15);
    // Drawn: the tween's end plus the pose's offset.
    EXPECT_EQ(o->transform()->localPosition, Vector3(100, 10, 0));
    // One more frame lets Update see the place where the tween ended.
    Frames(1);
    // Seen by Update: the tween's placement alone, every frame.
    for (auto& p : watcher->seen)
        EXPECT_EQ(p.y, 0) << p.x;
    EXPECT_EQ(watcher->seen.back(), Vector3(100, 0, 0));
    // A placement set by the game between frames is kept, not undone.
    o->transform()->localPosition = {5, 5, 0};
    Frames(1);
    EXPECT_EQ(watcher->seen.back(), Vector3(5, 5, 0));
    EXPECT_EQ(o->transform()->localPosition, Vector3(5, 15, 0));
    // Disabling the animator takes its pose off.
    a->SetEnabled(false);
    // No frame runs in between, so SetEnabled itself must take the offset off.
    EXPECT_EQ(o->transform()->localPosition, Vector3(5, 5, 0));
}

TEST_F(AnimatorTest, ClipInterpolatesKeysAndLoops) {
    AnimatorState s = State("Spin", {Key(0), Key(0.5f, {0, 20}), Key(1)}, true);
    s.keys[1].pose.rotation = 90;
    s.keys[1].pose.scale = {2, 2};
    // 0.25 is halfway between the keys at 0 and 0.5: position 0 to 20 gives 10, rotation 0 to 90
    // gives 45 and scale 1 to 2 gives 1.5.
    auto p = s.Sample(0.25);
    EXPECT_FLOAT_EQ(p.position.y, 10);
    EXPECT_FLOAT_EQ(p.rotation, 45);
    EXPECT_FLOAT_EQ(p.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(s.Sample(1.25).position.y, 10); // wrapped
    s.loop = false;
    EXPECT_FLOAT_EQ(s.Sample(7).position.y, 0); // holds the last key
}

TEST_F(AnimatorTest, ContentBuildsTheMachineAndBadReferencesAreNamed) {
    // The last two transitions are wrong on purpose: no state is called Shut and no parameter
    // Opened. Their indexes, 2 and 3 counted from 0, appear in the log.
    auto root = JsonNode::ParseText(R"({
      "name": "cup",
      "components": [{
        "type": "Animator",
        "parameters": [{"name": "Open", "type": "Bool"}],
        "defaultState": "Closed",
        "states": [{"name": "Closed"},
                   {"name": "Open", "keys": [{"time": 0}, {"time": 0.2, "position": [0, 40]}]}],
        "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]},
                        {"from": "Open", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "False"}]},
                        {"from": "Closed", "to": "Shut"},
                        {"to": "Open", "conditions": [{"parameter": "Opened"}]}]
      }]})",
                                    "Templates/Cup.json");
    GameObject* cup = GameObject::Instantiate(*Template::FromJson(root, "Templates/Cup"));
    ASSERT_NE(cup, nullptr);
    auto* a = cup->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    Frames(1);
    // Neither bad transition is taken, though the one to Shut has no conditions at all.
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_TRUE(Logged("Animator on \"cup\": transitions/2: to: no state \"Shut\""))
        << ::testing::PrintToString(problems);
    EXPECT_TRUE(Logged("Animator on \"cup\": transitions/3/conditions/0: no parameter \"Opened\""));
    a->SetBool("Open", true);
    // One frame enters Open and six more bring it to 0.2 s, its last key, where the offset is 40.
    Frames(7);
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_FLOAT_EQ(cup->transform()->localPosition.y, 40);
}

TEST_F(AnimatorTest, TintMultipliesTheImageColourAndComesOffForTheFade) {
    auto* o = GameObject::Create("bar");
    auto* image = o->AddComponent<Image>();
    image->color = {1, 0.5f, 1, 0};
    AnimationKeyframe green;
    green.pose.color = {0, 1, 0, 1};
    auto* a = o->AddComponent<Animator>();
    a->states = {State("PulseGreen", {green})};
    Tweens::Fade(image, 1, 0.5);
    Frames(15);
    // Channel by channel: 1 times 0, 0.5 times 1, 1 times 0, and the alpha, which the fade has
    // brought to 1, times 1.
    EXPECT_EQ(image->color, Color(0, 0.5f, 0, 1)); // drawn: faded in, tinted
    a->SetEnabled(false);
    // Red and blue were multiplied by 0 and cannot be divided back, so the image's own colour has
    // to be kept apart from the drawn one.
    EXPECT_EQ(image->color, Color(1, 0.5f, 1, 1)); // the image's own colour
}
