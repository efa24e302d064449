// The plate of the kitchen's row and the self-removing effect object, on the simulated clock.
#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Utils/SpawnableObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using Trevam::Utils::SpawnableObj;

namespace {

// Drives plates and effect objects through simulated frames and checks where they are, and whether
// they still exist, at chosen moments. Each test builds its objects in the shared World, starts a
// movement or a countdown, and calls Run to let time pass; nothing advances between those calls.
// Checks often come in pairs a few frames apart, one just before a change is due and one just
// after. Both suites are aliases of this one fixture.
class FrameTest : public ::testing::Test {
protected:
    // World, clock and tweens are shared by the whole process, so they are emptied before the
    // tweens and the animator are installed, and no test inherits objects or running slides from
    // another.
    void SetUp() override {
        Engine::World::Instance().Clear();
        Engine::Time::Reset();
        Engine::Tweens::Reset();
        Engine::Tweens::Install();
        Engine::Animator::Install();
    }
    void TearDown() override {
        Engine::World::Instance().Clear();
        Engine::Tweens::Reset();
    }
    // Frames last 20,000,000 ns, or 0.02 s, so Run(0.24) makes 12 of them. Rounding matters: a
    // quotient such as 0.68 / 0.02 may come out a hair under 34, and cutting it off would lose a
    // frame.
    static void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02)); i < n; ++i)
            Engine::World::Instance().Frame(20'000'000);
    }
    static bool Alive(Engine::GameObject* o) { return Engine::World::Instance().IsAlive(o); }
};

using FoodElementTest = FrameTest;

// The position 28 is where the food sits above its plate, and the eating test counts its rise from
// there.
std::shared_ptr<Engine::Template> Food() {
    return Engine::Template::FromJson(
        Engine::JsonNode::ParseText(R"({"name": "apple", "position": [0, 28], "size": [100, 100]})",
                                    "apple.json"),
        "Templates/Test/apple");
}

// With the food at 28, an eatRise of 40 puts the top of the rise at 68. The plate belongs to the
// World, so the pointer is good until the World is cleared.
FoodElement* Plate() {
    auto* plate = Engine::GameObject::Create("plate")->AddComponent<FoodElement>();
    plate->eatRise = 40;
    plate->Init("apple", Food());
    return plate;
}

TEST_F(FoodElementTest, APlateHoldsACopyOfItsFoodsModel) {
    auto* plate = Plate();
    EXPECT_EQ(plate->id, "apple");
    EXPECT_EQ(plate->myTransform, plate->transform());
    ASSERT_NE(plate->foodObj, nullptr);
    // Being a child of the plate, the food travels with it, and its position of 28 is measured
    // from the plate.
    EXPECT_EQ(plate->foodObj->transform()->parent(), plate->transform());
    EXPECT_EQ(plate->foodObj->transform()->localPosition, Engine::Vector3(0, 28, 0));
    EXPECT_FALSE(plate->IsEaten());
}

TEST_F(FoodElementTest, AFoodWithoutAModelLeavesThePlateEmptyButInTheGame) {
    auto* plate = Engine::GameObject::Create("plate")->AddComponent<FoodElement>();
    plate->Init("milk", nullptr);
    EXPECT_EQ(plate->id, "milk");
    EXPECT_EQ(plate->foodObj, nullptr);
    // Eating must work without a model too: there is nothing to animate, yet the plate has to
    // count as eaten.
    plate->EatAnimation();
    EXPECT_TRUE(plate->IsEaten());
}

TEST_F(FoodElementTest, APlateSlidesOverHalfASecondOrJumps) {
    auto* plate = Plate();
    plate->MoveTo({180, 0, 0}, 0.5f);
    Run(0.24);
    // Checked just for lying strictly between the ends, so the shape of the slide's curve is free
    // to change.
    const float halfway = plate->transform()->localPosition.x;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 180);
    // 12 and 13 frames make exactly 0.5 s, and the plate must then stand on its target to the last
    // digit.
    Run(0.26);
    EXPECT_EQ(plate->transform()->localPosition, Engine::Vector3(180, 0, 0));

    // A duration other than 0 always means the same half-second slide.
    plate->MoveTo({0, 0, 0}, 3.0f);
    Run(0.5);
    EXPECT_EQ(plate->transform()->localPosition, Engine::Vector3(0, 0, 0));

    // Without a duration the move is a jump, complete before another frame runs.
    plate->MoveTo({-360, 0, 0});
    EXPECT_EQ(plate->transform()->localPosition, Engine::Vector3(-360, 0, 0));
}

TEST_F(FoodElementTest, AJumpStopsASlideStillUnderWay) {
    // The plate that wraps round to the far end jumps there while the last turn's slide is
    // still running; the slide must not drag it back.
    auto* plate = Plate();
    plate->MoveTo({180, 0, 0}, 0.5f);
    // Leaves 0.1 s of the slide to go; the 0.3 s run after the jump outlasts that, so a slide
    // still alive would show.
    Run(0.4);
    plate->MoveTo({-360, 0, 0});
    Run(0.3);
    EXPECT_EQ(plate->transform()->localPosition, Engine::Vector3(-360, 0, 0));
}

TEST_F(FoodElementTest, EatenFoodRisesShrinksAndGoesWhileThePlateStays) {
    auto* plate = Plate();
    // Kept apart because the plate's own foodObj becomes null once the food is gone.
    auto* food = plate->foodObj;
    plate->EatAnimation();
    EXPECT_TRUE(plate->IsEaten());
    Run(0.5);
    EXPECT_EQ(food->transform()->localPosition, Engine::Vector3(0, 68, 0));
    EXPECT_GT(food->transform()->localScale.x, 0);
    // Now 2 s in: the food has shrunk to nothing but its object still exists, and goes between
    // 2.68 s and 2.72 s.
    Run(1.5);
    EXPECT_EQ(food->transform()->localScale, Engine::Vector3::Zero());
    Run(0.68);
    EXPECT_TRUE(Alive(food));
    Run(0.04);
    EXPECT_FALSE(Alive(food));
    EXPECT_EQ(plate->foodObj, nullptr);
    EXPECT_TRUE(Alive(plate->gameObject()));
    EXPECT_EQ(plate->id, "apple");
}

using SpawnableObjTest = FrameTest;

TEST_F(SpawnableObjTest, RemovesItsObjectOnceItsDelayHasRunOut) {
    auto* hint = Engine::GameObject::Create("hint");
    // Set after the component is added and still obeyed, so the delay is not fixed at the moment
    // of adding. The checks at 0.48 s and 0.52 s stand on either side of it.
    hint->AddComponent<SpawnableObj>()->delayToDestroy = 0.5f;
    Run(0.48);
    EXPECT_TRUE(Alive(hint));
    Run(0.04);
    EXPECT_FALSE(Alive(hint));

    auto* quick = Engine::GameObject::Create("quick");
    quick->AddComponent<SpawnableObj>();
    Run(1.98);
    EXPECT_TRUE(Alive(quick)) << "two seconds unless told otherwise";
    Run(0.04);
    EXPECT_FALSE(Alive(quick));
}

// 16:9 is about 1.78 and 1.6 already counts as 4:3, so the dividing line lies between those two.
TEST_F(SpawnableObjTest, InitTellsItsAnimatorTheScreenShape) {
    struct Case {
        float aspect;
        const char* set;
    };
    for (const Case& c : {Case{16.0f / 9, "16:9"}, Case{1.6f, "4:3"}, Case{4.0f / 3, "4:3"}}) {
        auto* effect = Engine::GameObject::Create("effect");
        // The animator sits on a child, so Init has to reach below the object that carries the
        // component.
        auto* child = Engine::GameObject::Create("picture", effect->transform());
        auto* animator = child->AddComponent<Engine::Animator>();
        effect->AddComponent<SpawnableObj>()->Init(c.aspect);
        EXPECT_TRUE(animator->GetBool(c.set)) << c.aspect;
        // Asks whether the parameter exists rather than whether it is false: the name of the other
        // shape must not be set at all.
        EXPECT_FALSE(animator->HasParameter(std::string(c.set) == "16:9" ? "4:3" : "16:9")) << c.aspect;
    }
}

} // namespace
