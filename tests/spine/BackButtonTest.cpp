/*
 * Drives the escape key through the back-button service and records what comes out. A press goes
 * first to the newest queued callback, which is used up by it; with an empty queue the press
 * raises an event that says whether it was a double tap. A registered input blocker holds back
 * both, though the double-tap timer runs on. The fixture collects callback names and tap flags,
 * and the tests compare those lists.
 */
#include "SpineFixture.h"

#include "Scripts/Utils/BackButtonBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <vector>

using Trevam::Utils::BackButtonBehaviour;

namespace {
struct BackButtonTest : SpineTest {
    BackButtonBehaviour* back = nullptr;
    std::vector<std::string> calls;
    std::vector<bool> taps;

    void SetUp() override {
        SpineTest::SetUp();
        back = BackButtonBehaviour::Instance();
        back->OnBackButtonEvent += [this](bool doubleTap) { taps.push_back(doubleTap); };
    }
    // Function objects cannot be compared with each other, so a callback is known by its shared
    // pointer. Two calls with the same name make two different callbacks.
    BackButtonBehaviour::OnBackGenericEvent Callback(const std::string& name) {
        return std::make_shared<std::function<void()>>([this, name] { calls.push_back(name); });
    }
    // A press takes two frames (down, then up); the rest of the gap is plain frames.
    static void PressesApart(double seconds, int presses) {
        for (int i = 0; i < presses; ++i) {
            if (i > 0) Run(seconds - 2 * FrameSeconds);
            PressEscape();
        }
    }
};
} // namespace

TEST_F(BackButtonTest, TheServiceLivesOnItsOwnHiddenObjectAcrossSceneLoads) {
    auto* object = back->gameObject();
    EXPECT_EQ(object->name, "[BackButton]");
    EXPECT_TRUE(object->hideInHierarchy);
    EXPECT_TRUE(object->survivesSceneLoad());
    ASSERT_TRUE(Engine::SceneManager::LoadScene("RoomKitchen"));
    Frames(2);
    EXPECT_EQ(BackButtonBehaviour::Instance(), back);
    EXPECT_TRUE(back->inputBlock.empty());

    Engine::World::Instance().Clear();
    EXPECT_EQ(BackButtonBehaviour::instance, nullptr) << "a cleared world takes the service with it";
    EXPECT_NE(BackButtonBehaviour::Instance(), nullptr);
}

TEST_F(BackButtonTest, PressesWithinHalfASecondReportADoubleTap) {
    struct Case {
        double apart;
        std::vector<bool> expected;
    };
    // In the last case the second press does not use the window up: the third, 0.25 s later, is a
    // double tap as well.
    const Case cases[] = {{0.3, {false, true}}, {0.6, {false, false}}, {0.25, {false, true, true}}};
    for (const auto& c : cases) {
        taps.clear();
        // A full second lets the previous case's window close, or its last press could turn this
        // case's first one into a double tap.
        Run(1);
        PressesApart(c.apart, static_cast<int>(c.expected.size()));
        EXPECT_EQ(taps, c.expected) << c.apart << " s apart";
    }
}

TEST_F(BackButtonTest, TheNewestQueuedCallbackTakesThePressAndLeavesTheOthers) {
    auto a = Callback("A"), b = Callback("B");
    back->AddToBackQueue(a);
    back->AddToBackQueue(b);
    back->AddToBackQueue(a);
    EXPECT_EQ(back->callList.size(), 2u) << "a callback is queued once";

    PressEscape();
    // Queueing A again did not move it up, so B is still the newest.
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    PressEscape();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(taps.empty());

    // A press a callback took opens no double-tap window.
    Run(0.2);
    PressEscape();
    EXPECT_EQ(taps, (std::vector<bool>{false}));
}

TEST_F(BackButtonTest, ACallbackMayChangeTheQueueWhileItRuns) {
    auto a = Callback("A");
    // This callback empties the very list that holds it, so the service cannot rely on its place
    // in the list after the call. A is dropped without being called.
    auto closing = std::make_shared<std::function<void()>>([this] {
        calls.push_back("closing");
        back->ClearBackList();
    });
    back->AddToBackQueue(a);
    back->AddToBackQueue(closing);
    PressEscape();
    EXPECT_EQ(calls, (std::vector<std::string>{"closing"}));
    EXPECT_TRUE(back->callList.empty());
}

TEST_F(BackButtonTest, ClearingCallsTheQueueNewestFirstOnlyWhenAsked) {
    back->AddToBackQueue(Callback("A"));
    back->AddToBackQueue(Callback("B"));
    back->AddToBackQueue(Callback("C"));
    back->RemoveFromBackQueue(back->callList[1]);
    back->ClearBackList(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
    EXPECT_TRUE(back->callList.empty());

    back->AddToBackQueue(Callback("D"));
    back->ClearBackList();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(back->callList.empty());
}

TEST_F(BackButtonTest, ABlockerSilencesTheKeyWhileTheDoubleTapTimerRunsDown) {
    auto a = Callback("A");
    back->AddToBackQueue(a);
    back->AddToInputBlock("popup");
    back->AddToInputBlock("popup");
    back->AddToInputBlock("tutorial");
    PressEscape();
    EXPECT_TRUE(calls.empty());
    back->RemoveFromInputBlock("popup");
    PressEscape();
    EXPECT_TRUE(calls.empty()) << "one id registered twice is one blocker; another is still there";
    back->ClearInputBlocker();
    PressEscape();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

    PressEscape(); // the queue is empty: the event, and the window opens
    back->AddToInputBlock("popup");
    // The timer has to run on while blocked: 0.3 s twice is more than half a second, so the last
    // press is single. A timer held by the blocker would make it a double tap.
    Run(0.3);
    PressEscape();
    back->RemoveFromInputBlock("popup");
    Run(0.3);
    PressEscape();
    EXPECT_EQ(taps, (std::vector<bool>{false, false})) << "the window closed while the key was blocked";
}
