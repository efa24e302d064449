/*
 * Checks how queued key, mouse and touch input turns into the state that code polls during a
 * frame. Input is injected first and takes effect at the next Step. Down and up flags last for one
 * frame, while held state stays until the release is processed. The first finger also drives the
 * mouse state, so touch and mouse are read through the same calls.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <stdexcept>

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {
struct InputTest : UiFixture {};
} // namespace

TEST_F(InputTest, KeyDownLastsExactlyOneFrameAndUpLikewise) {
    Input::InjectKeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "queued input waits for the next frame";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    // With nothing new queued, the second frame drops the down flag but keeps the key held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::AnyKeyDown());
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeyDownSeenByUpdateOfThatFrameOnly) {
    // Records what a component sees from inside its own Update, where game code polls, one entry a
    // frame.
    struct Watcher : Component {
        std::vector<bool> seen;
        void Update() override { seen.push_back(Input::GetKeyDown(KeyCode::Escape)); }
    };
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    Step();
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Step(3);
    // Four frames ran: one before the press, the one that takes it, and two after. The release
    // queued along with the press does not hide it.
    EXPECT_EQ(w->seen, (std::vector<bool>{false, true, false, false}));
}

// A press and its release queued before one frame are seen in two frames, so nothing
// that polls once a frame can miss the press.
struct PressCase {
    const char* name;
    std::function<void()> press, release;
    // Polled after each frame: pressed in this frame, currently held, released in this frame.
    std::function<bool()> down, held, up;
};

TEST_F(InputTest, ReleaseQueuedWithItsPressIsHeldOverToTheNextFrame) {
    const PressCase cases[] = {
        {"key", [] { Input::InjectKeyDown(KeyCode::Space); }, [] { Input::InjectKeyUp(KeyCode::Space); },
         [] { return Input::GetKeyDown(KeyCode::Space); }, [] { return Input::GetKey(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse", [] { Input::InjectPointerDown({10, 20}); }, [] { Input::InjectPointerUp({10, 20}); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"touch", [] { Input::InjectTouch(3, TouchPhase::Began, {10, 20}); },
         [] { Input::InjectTouch(3, TouchPhase::Ended, {10, 20}); }, [] { return Input::GetMouseButtonDown(0); },
         [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonUp(0); }},
    };
    // Frame one shows down and held, frame two only up, and frame three none of them. Each case
    // ends released, so the next one starts from a clean state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        c.release();
        Step();
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(c.held());
        EXPECT_FALSE(c.up());
        Step();
        EXPECT_FALSE(c.down());
        EXPECT_FALSE(c.held());
        EXPECT_TRUE(c.up());
        Step();
        EXPECT_FALSE(c.up());
    }
}

// Moving without a button changes the position but yields no pointer event. Once pressed, a down
// and a move queued for the same frame both stay in the list, in order, while MousePosition gives
// only the last place.
TEST_F(InputTest, PointerPositionAndEventsInScreenPixels) {
    Input::InjectPointerMove({5, 6});
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0)) << "hovering moves the pointer";
    EXPECT_TRUE(Input::PointerEvents().empty());
    Input::InjectPointerDown({100, 200});
    Input::InjectPointerMove({110, 220});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::AnyKeyDown()) << "a tap counts as any key";
    EXPECT_EQ(Input::MousePosition(), Vector3(110, 220, 0));
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].kind, Input::PointerEvent::Kind::Down);
    EXPECT_EQ(Input::PointerEvents()[1].position, Vector2(110, 220));
    Step();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstFingerIsThePrimaryPointerAndTouchesReportTheirPhases) {
    Input::InjectTouch(7, TouchPhase::Began, {50, 60});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(50, 60, 0));

    // Finger 7 sends nothing in this frame, so its phase goes from Began to Stationary, and the
    // pointer stays with it.
    Input::InjectTouch(8, TouchPhase::Began, {300, 300}); // a second finger
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "only the first finger drives the pointer";
    EXPECT_EQ(Input::MousePosition(), Vector3(50, 60, 0));

    Input::InjectTouch(7, TouchPhase::Moved, {55, 70});
    Input::InjectTouch(8, TouchPhase::Ended, {300, 300});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the last frame: (55 - 50, 70 - 60).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 10));
    // An ended touch is still listed in the frame of its end, so that its last phase can be read,
    // and is gone in the next.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(55, 70, 0));

    Input::InjectTouch(7, TouchPhase::Ended, {55, 70});
    Step();
    // The one touch left is finger 7 in its final frame; finger 8 has already been dropped.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// No release is queued for the key or the pointer, so only the clearing can have let go of them.
TEST_F(InputTest, ClearingTheWorldForgetsHeldInput) {
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectPointerDown({1, 1});
    Step();
    World::Instance().Clear();
    Time::Reset();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Names parse whatever the case of their first letter, several names may mean one key, and both
// "none" and unknown words give no value.
TEST(KeyCodeNames, ScenarioNamesParse) {
    EXPECT_EQ(ParseKeyCode("escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("Escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("back"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("enter"), KeyCode::Return);
    EXPECT_EQ(ParseKeyCode("q"), KeyCode::Q);
    EXPECT_EQ(ParseKeyCode("7"), KeyCode::Alpha7);
    EXPECT_EQ(ParseKeyCode("none"), std::nullopt);
    EXPECT_EQ(ParseKeyCode("hyperspace"), std::nullopt);
    // Every key from 1 up to Count must survive the trip to its name and back, so a key added
    // without a name that parses fails here. Value 0 is left out.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        EXPECT_EQ(ParseKeyCode(KeyName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k));
}
