/*
 * Checks the pet's behaviour object against its animator, and the turning of showcased objects. A
 * parameter table puts the animator into a starting state, performs one activity and compares the
 * four activity flags and the animation that follows. Separate tests cover the random choice of a
 * dance, the delayed remark and chat of a bored pet, and the rotation that is drawn by narrowing
 * an object's width. They all boot the full game first, because the pet is taken from the loaded
 * scene.
 */
#include "HudFixture.h"

#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Utils/ObjShowcase.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>

namespace {

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Valid only after Boot, since the instance is dereferenced without a check.
PetBehaviour& Pet() {
    return *PetBehaviour::Instance();
}

// The table fills this by position, so the order speaking, listening, listenNoise, dancing must
// stay the same here, in Read and in the rows.
struct Bools {
    bool speaking, listening, listenNoise, dancing;
};

// Takes a copy of the flags, so later frames cannot change what is compared.
Bools Read(const Engine::Animator& a) {
    return {a.GetBool("Speaking"), a.GetBool("Listening"), a.GetBool("ListenNoise"), a.GetBool("Dancing")};
}

struct ParamCase {
    const char* name;
    Bools before;
    // Receives the pet as an argument because the table is built before any game is booted, when
    // there is no pet to capture.
    std::function<void(PetBehaviour&)> act;
    Bools after;
    const char* state; // what the pet's animation shows a moment later
};
// gtest finds this by argument-dependent lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const ParamCase& c, std::ostream* os) {
    *os << c.name;
}

class PetParameters : public HudTest, public ::testing::WithParamInterface<ParamCase> {};

} // namespace

TEST_P(PetParameters, SetWhatEachActivityShows) {
    Boot();
    const auto& c = GetParam();
    auto& anim = *Pet().anim;
    // The flags are set straight on the animator, which allows starting states that mix
    // activities, such as all four at once.
    anim.SetBool("Speaking", c.before.speaking);
    anim.SetBool("Listening", c.before.listening);
    anim.SetBool("ListenNoise", c.before.listenNoise);
    anim.SetBool("Dancing", c.before.dancing);
    Run(1); // a dance or a pose settles first
    c.act(Pet());
    // Read before another frame runs: the call itself must set the flags, while the animation is
    // given 0.2 s to follow.
    auto after = Read(anim);
    EXPECT_EQ(after.speaking, c.after.speaking);
    EXPECT_EQ(after.listening, c.after.listening);
    EXPECT_EQ(after.listenNoise, c.after.listenNoise);
    EXPECT_EQ(after.dancing, c.after.dancing);
    Run(0.2);
    EXPECT_EQ(anim.CurrentState(), c.state);
    // An unknown parameter name is reported only in the log, so a misspelt one would otherwise go
    // unnoticed here.
    EXPECT_FALSE(Logged("Animator")) << "the pet's animator refused a parameter";
}

constexpr Bools None{false, false, false, false};

// A row reads name, flags before, action, flags after, resulting animation. In
// StopSpeakingLeavesTheRest the pet speaks and listens to a noise; only the speaking flag falls,
// so the animation becomes ListenNoise and not Idle. Hello, RightAnswer and Surprise leave the
// flags alone and show only in the animation.
INSTANTIATE_TEST_SUITE_P(
    Table, PetParameters,
    ::testing::Values(
        ParamCase{"IdleClearsEverything",
                  {true, true, true, true},
                  [](PetBehaviour& p) { p.AnimIdle(); },
                  None,
                  "Idle"},
        ParamCase{"SpeakingEndsListening",
                  {false, true, false, false},
                  [](PetBehaviour& p) { p.StartSpeaking(); },
                  {true, false, false, false},
                  "Speaking"},
        ParamCase{"StopSpeakingLeavesTheRest",
                  {true, false, true, false},
                  [](PetBehaviour& p) { p.StopSpeaking(); },
                  {false, false, true, false},
                  "ListenNoise"},
        ParamCase{"ListeningEndsADance",
                  {false, false, false, true},
                  [](PetBehaviour& p) { p.StartListening(); },
                  {false, true, false, false},
                  "Listening"},
        ParamCase{"StopListening",
                  {false, true, false, false},
                  [](PetBehaviour& p) { p.StopListening(); },
                  None,
                  "Idle"},
        ParamCase{"ListenToANoise",
                  None,
                  [](PetBehaviour& p) { p.AnimListenNoise(true); },
                  {false, false, true, false},
                  "ListenNoise"},
        ParamCase{"StopListeningToANoise",
                  {false, false, true, false},
                  [](PetBehaviour& p) { p.AnimListenNoise(false); },
                  None,
                  "Idle"},
        ParamCase{"Hello", None, [](PetBehaviour& p) { p.AnimHello(); }, None, "Hello"},
        ParamCase{"RightAnswer", None, [](PetBehaviour& p) { p.AnimRightAnswer(); }, None, "RightAnswer"},
        ParamCase{"Surprise", None, [](PetBehaviour& p) { p.AnimSurprise(); }, None, "Surprise"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, DancingPicksOneOfThreeDancesAndStoppingKeepsTheChoice) {
    Boot();
    auto& anim = *Pet().anim;
    std::set<int> seen;
    // With equal odds, the chance that 60 draws miss one of three dances is below one in a
    // billion, so the final check on the set does not depend on luck.
    for (int i = 0; i < 60; ++i) {
        Pet().AnimDancing(true);
        const int option = anim.GetInteger("DanceOption");
        ASSERT_GE(option, 1);
        ASSERT_LE(option, 3);
        seen.insert(option);
        EXPECT_TRUE(anim.GetBool("Dancing"));
        Run(0.1);
        EXPECT_EQ(anim.CurrentState(), "Dance" + std::to_string(option));
        Pet().AnimDancing(false);
        // Stopping clears the Dancing flag and leaves DanceOption as it was; the flag alone brings
        // the pet back to Idle.
        EXPECT_EQ(anim.GetInteger("DanceOption"), option);
        EXPECT_FALSE(anim.GetBool("Dancing"));
        Run(0.1);
        EXPECT_EQ(anim.CurrentState(), "Idle");
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(HudTest, ABoredPetSaysSoAfterFourSecondsThenStartsAChat) {
    Boot();
    Pet().AnimBore();
    EXPECT_TRUE(Pet().boring);
    Run(2);
    // This second call at 2 s must neither trigger the animation again nor restart the wait: the
    // remark still comes 4 s after the first call, at 2 + 1.98 + 0.02.
    Pet().AnimBore(); // still bored: nothing new
    EXPECT_EQ(Count(AnimEvents(), "pet Bore trigger"), 1);
    Run(1.98);
    EXPECT_TRUE(Pet().boring);
    EXPECT_FALSE(Logged("SpeakVOBored"));
    Run(0.02);
    EXPECT_FALSE(Pet().boring);
    EXPECT_TRUE(Logged("SpeakVOBored"));
    EXPECT_EQ(Count(Heard(), "play 1 VOBored"), 1);
    EXPECT_FALSE(Logged("StartRandomChatTree"));
    // The chat comes some time after the remark and not in the same frame. The test fixes no exact
    // moment and waits at most 500 frames, which is 10 s.
    for (int i = 0; i < 500 && !Logged("StartRandomChatTree"); ++i)
        Frames(1);
    EXPECT_TRUE(Logged("StartRandomChatTree"));

    Pet().AnimBore(); // bored again once the first routine has ended
    EXPECT_EQ(Count(AnimEvents(), "pet Bore trigger"), 2);
}

TEST_F(HudTest, AShowcasedObjectTurnsThirtyDegreesASecond) {
    Boot();
    auto source = Engine::Resources::Load<Engine::Template>("Templates/Room/Showcase/Vehicles/rocket");
    ASSERT_NE(source, nullptr);
    auto* object = Engine::GameObject::Instantiate(*source);
    auto* turn = object->GetComponent<ObjShowcase>();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->speed, 30);
    // The turn must scale the width it finds and not assume 1. After 1 s the angle is 30 degrees
    // and the width 2 * cos(30°), about 1.73, while the height stays 2.
    object->transform()->localScale = {2, 2, 1}; // placed larger by someone else
    Run(1);
    EXPECT_NEAR(turn->Angle(), 30, 0.01);
    EXPECT_NEAR(object->transform()->localScale.x, 2 * std::cos(30 * M_PI / 180), 1e-3);
    EXPECT_EQ(object->transform()->localScale.y, 2);
    // Three seconds in all make 90 degrees: the object is seen edge-on and its width is 0.
    Run(2);
    EXPECT_NEAR(turn->Angle(), 90, 0.01);
    EXPECT_NEAR(object->transform()->localScale.x, 0, 1e-3);
}
