// Gestures from the primary pointer: what each stroke is classed as, and when the controller
// reports one.
#include "Scripts/Utils/SwipeController.h"

#include "Scripts/Utils/ISwipeThrough.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Trevam::Utils::SwipeController;
using Trevam::Utils::SwipeType;

namespace {

const char* NameOf(SwipeType t) {
    static const char* names[] = {"None", "Left", "Right", "Up", "Down"};
    return names[static_cast<int>(t)];
}

class SwipeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Install();
        Engine::World::Instance().Clear();
        Engine::Input::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        swipes = Engine::GameObject::Create("swipes")->AddComponent<SwipeController>();
        swipes->onSwipe += [this](SwipeType t) { seen.push_back(t); };
    }
    void TearDown() override {
        Engine::World::Instance().Clear();
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::World::Instance().Frame(20'000'000);
    }
    // Press, move in 20 ms frames, release `frames` frames after the press.
    static void Stroke(Engine::Vector2 from, Engine::Vector2 to, int frames) {
        Engine::Input::InjectPointerDown(from);
        Frames(1);
        for (int i = 1; i < frames; ++i) {
            Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / frames));
            Frames(1);
        }
        Engine::Input::InjectPointerUp(to);
        Frames(1);
    }

    SwipeController* swipes = nullptr;
    std::vector<SwipeType> seen;
};

// Strokes as shares of the screen, so that one table serves a phone and a tablet.
struct Gesture {
    const char* what;
    float widthShare, heightShare; // signed: right and up are positive
    float seconds;
    SwipeType expected;
};

const Gesture gestures[] = {
    {"a tap", 0.01f, -0.005f, 0.1f, SwipeType::None},
    {"just under a tenth both ways", 0.099f, 0.099f, 0.05f, SwipeType::None},
    {"a quick stroke left", -0.4f, 0.02f, 0.2f, SwipeType::Left},
    {"a quick stroke right", 0.4f, -0.02f, 0.2f, SwipeType::Right},
    {"a quick stroke up", 0.0f, 0.3f, 0.2f, SwipeType::Up},
    {"a quick stroke down", 0.03f, -0.3f, 0.2f, SwipeType::Down},
    {"a long stroke, too slow for a swipe", 0.4f, 0.0f, 0.8f, SwipeType::None},
    {"just faster than 0.7 screens a second", 0.35f, 0.0f, 0.49f, SwipeType::Right},
    {"just slower than 0.7 screens a second", 0.35f, 0.0f, 0.51f, SwipeType::None},
    {"a slow stroke up", 0.0f, -0.2f, 0.5f, SwipeType::None},
    {"diagonal, 30 % of the width and 20 % of the height", 0.3f, 0.2f, 0.2f, SwipeType::Right},
    {"diagonal the other way round", -0.3f, -0.2f, 0.2f, SwipeType::Left},
    {"diagonal, 20 % of the width and 30 % of the height", 0.2f, 0.3f, 0.2f, SwipeType::Up},
    {"equal shares count as sideways", -0.25f, 0.25f, 0.2f, SwipeType::Left},
};

TEST_F(SwipeControllerTest, StrokesAreClassedByTheirShareOfTheScreen) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        Engine::Screen::SetSize(width, height);
        for (const auto& g : gestures) {
            const Engine::Vector3 d{g.widthShare * width, g.heightShare * height, 0};
            EXPECT_STREQ(NameOf(swipes->GetSwipeType(d, g.seconds)), NameOf(g.expected))
                << g.what << " on " << width << "x" << height;
        }
    }
}

TEST_F(SwipeControllerTest, SharesAreOfTheScreenNotOfPixels) {
    // 300 pixels across and 400 up on a tall screen is 42 % of the width but 31 % of the
    // height: a sideways stroke, though it went further up in pixels.
    EXPECT_EQ(swipes->GetSwipeType({300, 400, 0}, 0.1f), SwipeType::Right);
}

TEST_F(SwipeControllerTest, EveryReleaseOfARecordedPressIsReportedOnce) {
    Stroke({360, 640}, {362, 641}, 3);
    Stroke({600, 640}, {200, 640}, 5);  // 0.56 screen widths in 0.1 s
    Stroke({360, 300}, {360, 900}, 40); // 0.47 screen heights in 0.8 s: too slow
    Frames(5);
    EXPECT_EQ(seen, (std::vector<SwipeType>{SwipeType::None, SwipeType::Left, SwipeType::None}));
}

TEST_F(SwipeControllerTest, TheDurationRunsFromPressToRelease) {
    Engine::Input::InjectPointerDown({100, 640});
    Frames(1);
    const float pressed = swipes->touchStartTime;
    Frames(9);
    Engine::Input::InjectPointerUp({500, 640});
    Frames(1);
    EXPECT_EQ(swipes->touchStartPos, Engine::Vector3(100, 640, 0));
    EXPECT_NEAR(static_cast<float>(Engine::Time::TimeSinceStartup()) - pressed, 0.2f, 1e-4f);
    EXPECT_EQ(seen, (std::vector<SwipeType>{SwipeType::Right}));
}

TEST_F(SwipeControllerTest, AReleaseWhosePressItNeverSawIsNoGesture) {
    Engine::GameObject::Destroy(swipes->gameObject());
    Frames(1);
    Engine::Input::InjectPointerDown({360, 640});
    Frames(1);
    swipes = Engine::GameObject::Create("late")->AddComponent<SwipeController>();
    swipes->onSwipe += [this](SwipeType t) { seen.push_back(t); };
    Engine::Input::InjectPointerUp({360, 640});
    Frames(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SwipeControllerTest, APressOnAWidgetBelongsToTheWidget) {
    auto* canvas = Engine::GameObject::Create("hud");
    canvas->AddComponent<Engine::Canvas>();
    auto* button = Engine::GameObject::Create("btnCancel", canvas->transform());
    button->transform()->SetPosition({640, 1060, 0});
    button->transform()->sizeDelta = {110, 110};
    button->AddComponent<Engine::Image>();
    // A picture that lets the pointer through is scenery, not a widget.
    auto* scenery = Engine::GameObject::Create("wall", canvas->transform());
    scenery->transform()->SetPosition({360, 640, 0});
    scenery->transform()->sizeDelta = {720, 400};
    scenery->AddComponent<Engine::Image>()->raycastTarget = false;
    Frames(1);

    Stroke({360, 640}, {360, 640}, 2);
    EXPECT_EQ(seen, (std::vector<SwipeType>{SwipeType::None}));
    // Neither the press on the button nor the gesture before it makes its release a gesture.
    Stroke({640, 1060}, {640, 1060}, 2);
    Stroke({640, 1060}, {200, 1060}, 4); // begun on the button, even if it ends elsewhere
    EXPECT_EQ(seen.size(), 1u);

    swipes->ignorePressOnWidgets = false;
    Stroke({640, 1060}, {640, 1060}, 2);
    EXPECT_EQ(seen.size(), 2u);
}

// A widget that keeps its taps and may let swipes begun on it through, as the kitchen's pet.
class SwipesThrough : public Engine::Component, public Trevam::Utils::ISwipeThrough {
public:
    bool LetsSwipesThrough() const override { return lets; }
    bool lets = true;
};

TEST_F(SwipeControllerTest, APressOnAWidgetThatLetsSwipesThroughKeepsOnlyItsSwipes) {
    auto* canvas = Engine::GameObject::Create("room");
    canvas->AddComponent<Engine::Canvas>();
    auto* pet = Engine::GameObject::Create("pet", canvas->transform());
    pet->transform()->SetPosition({360, 740, 0});
    pet->transform()->sizeDelta = {300, 300};
    auto* through = pet->AddComponent<SwipesThrough>();
    // The hit is a part of the widget; the widget above it decides.
    auto* part = Engine::GameObject::Create("body", pet->transform());
    part->transform()->SetPosition({360, 740, 0});
    part->transform()->sizeDelta = {200, 200};
    part->AddComponent<Engine::Image>();
    Frames(1);

    struct Case {
        const char* what;
        bool lets;
        Engine::Vector2 from, to;
        int frames;
        std::vector<SwipeType> seen;
    } cases[] = {
        {"a quick swipe begun on it", true, {420, 740}, {60, 740}, 5, {SwipeType::Left}},
        {"a quick swipe up begun on it", true, {360, 700}, {360, 1200}, 5, {SwipeType::Up}},
        {"a tap on it is its own", true, {360, 740}, {362, 741}, 3, {}},
        {"a slow drag over it is no gesture", true, {420, 740}, {300, 740}, 40, {}},
        {"a widget that keeps its swipes too", false, {420, 740}, {60, 740}, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        through->lets = c.lets;
        Stroke(c.from, c.to, c.frames);
        EXPECT_EQ(seen, c.seen);
        // What it took from that press is over by the next one, begun beside the widget.
        Stroke({100, 300}, {102, 301}, 3);
        EXPECT_EQ(seen.size(), c.seen.size() + 1);
    }
}

} // namespace
