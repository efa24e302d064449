#include "GameSandbox.h"
#include "Picture.h"

#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Pet/StatusBar.h"
#include "app/Screenshot.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Engine::Animator;
using Engine::AnimatorState;

// How far a clip moves the edge of a picture `radius` points from its centre, at most: the
// offset, the arc of the turn and the stretch, in points. Under a few points a child sees
// a still picture.
float Reach(const AnimatorState& state, float radius) {
    float most = 0;
    const double length = std::max(state.Length(), 0.01);
    for (int i = 0; i <= 100; ++i) {
        const auto pose = state.Sample(length * i / 100);
        const float offset = std::hypot(pose.position.x, pose.position.y);
        const float turn = std::abs(pose.rotation) * std::numbers::pi_v<float> / 180 * radius;
        const float stretch = std::max(std::abs(pose.scale.x - 1), std::abs(pose.scale.y - 1)) * radius;
        most = std::max(most, offset + turn + stretch);
    }
    return most;
}

const AnimatorState* Playing(const Animator& anim) {
    for (const auto& state : anim.states)
        if (state.name == anim.CurrentState()) return &state;
    return nullptr;
}

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSandbox::Start(ZANDOR_CONTENT_DIR, 1);
        ASSERT_TRUE(GameSandbox::BootMainRoom());
    }
    void TearDown() override { GameSandbox::Stop(); }

    // Runs until the animator is back in its resting state (the one-shots end by themselves).
    static void BackToIdle(Animator& anim) {
        for (int i = 0; i < 400 && anim.CurrentState() != "Idle"; ++i)
            GameSandbox::Frames(1);
    }
};

struct PetCase {
    const char* what;
    std::function<void(PetBehaviour&, Animator&)> act;
    const char* state;
};

TEST_F(LookTest, EveryActivityOfThePetPlaysAClipThatVisiblyMovesIt) {
    auto* pet = PetBehaviour::Instance();
    ASSERT_NE(pet, nullptr);
    auto* anim = pet->gameObject()->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    auto dance = [](int option) {
        return [option](PetBehaviour&, Animator& a) {
            a.SetInteger(PetBehaviour::Anim_DanceOption, option);
            a.SetBool(PetBehaviour::Anim_Dancing, true);
        };
    };
    const PetCase cases[] = {
        {"resting", [](PetBehaviour& p, Animator&) { p.AnimIdle(); }, "Idle"},
        {"speaking", [](PetBehaviour& p, Animator&) { p.StartSpeaking(); }, "Speaking"},
        {"listening", [](PetBehaviour& p, Animator&) { p.StartListening(); }, "Listening"},
        {"hearing a sound", [](PetBehaviour& p, Animator&) { p.AnimListenNoise(true); }, "ListenNoise"},
        {"first dance", dance(1), "Dance1"},
        {"second dance", dance(2), "Dance2"},
        {"third dance", dance(3), "Dance3"},
        {"hello", [](PetBehaviour& p, Animator&) { p.AnimHello(); }, "Hello"},
        {"right answer", [](PetBehaviour& p, Animator&) { p.AnimRightAnswer(); }, "RightAnswer"},
        {"surprise", [](PetBehaviour& p, Animator&) { p.AnimSurprise(); }, "Surprise"},
        {"bored", [](PetBehaviour& p, Animator&) { p.AnimBore(); }, "Bore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pet->AnimIdle();
        BackToIdle(*anim);
        c.act(*pet, *anim);
        GameSandbox::Frames(2);
        ASSERT_EQ(anim->CurrentState(), c.state);
        const auto* state = Playing(*anim);
        ASSERT_NE(state, nullptr);
        // The pet is drawn 280 points wide; its clip must move its outline by a good part
        // of a finger's width.
        EXPECT_GE(Reach(*state, 140), 8.0f);
    }
    // Three dances that look alike would be one dance.
    for (const char* a : {"Dance1", "Dance2", "Dance3"})
        for (const char* b : {"Dance1", "Dance2", "Dance3"}) {
            if (std::string(a) >= b) continue;
            const AnimatorState *sa = nullptr, *sb = nullptr;
            for (const auto& s : anim->states) {
                if (s.name == a) sa = &s;
                if (s.name == b) sb = &s;
            }
            ASSERT_TRUE(sa && sb);
            const auto pa = sa->Sample(sa->Length() / 4), pb = sb->Sample(sb->Length() / 4);
            EXPECT_FALSE(pa.position == pb.position && pa.rotation == pb.rotation && pa.scale == pb.scale)
                << a << " and " << b;
        }
}

TEST_F(LookTest, ThePetEatsAndRefusesVisiblyInTheKitchen) {
    GameSandbox::Tap("barHunger");
    GameSandbox::Run(3);
    ASSERT_EQ(GameSandbox::ActiveScene(), "RoomKitchen");
    auto* holder = Engine::GameObject::Find("petAnimator");
    ASSERT_NE(holder, nullptr);
    auto* anim = holder->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* trigger : {"Eat", "Deny"}) {
        SCOPED_TRACE(trigger);
        anim->SetTrigger(trigger);
        GameSandbox::Frames(2);
        ASSERT_EQ(anim->CurrentState(), trigger);
        EXPECT_GE(Reach(*Playing(*anim), 160), 8.0f);
        BackToIdle(*anim);
    }
    // At rest it breathes.
    ASSERT_EQ(anim->CurrentState(), "Idle");
    EXPECT_GE(Reach(*Playing(*anim), 160), 5.0f);
}

TEST_F(LookTest, TheLoadingScreenBreathesWhileItShows) {
    auto* icon = Engine::GameObject::Find("LoadingIcon");
    ASSERT_EQ(icon, nullptr) << "the loading screen shows only while a room loads";
    GameSandbox::Tap("barHunger");
    GameSandbox::Frames(1);
    icon = Engine::GameObject::Find("LoadingIcon");
    ASSERT_NE(icon, nullptr);
    float smallest = 10, largest = 0;
    int frames = 0;
    for (; frames < 200 && icon->activeInHierarchy(); ++frames) {
        const float size = icon->transform()->localScale.x;
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        GameSandbox::Frames(1);
    }
    ASSERT_LT(frames, 200) << "the loading screen never lifted";
    // In the second or so it shows, the paws grow and shrink by a good part of their size.
    EXPECT_GE(largest - smallest, 0.2f);
}

// The current frame as the screenshot draws it.
Picture Shot(const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("zandor-look-" + std::to_string(::getpid()) + "-" + name + ".png");
    std::string error;
    EXPECT_TRUE(App::Screenshot::Write(file, error)) << error;
    auto picture = Picture::Load(file);
    std::filesystem::remove(file);
    return picture;
}

TEST_F(LookTest, ANeedBarShowsHowFullItIsInThreeColoursAndItsSelectedFrame) {
    auto* bar = Zandor::Managers::GUIManager::Instance()->StatusBarSocial();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->slider, nullptr);
    auto* fill = bar->slider->gameObject()->transform();
    const auto centre = fill->position();
    const float width = bar->slider->LocalRect().width;
    const int y = 1280 - int(centre.y);
    auto x = [&](float share) { return int(centre.x - width / 2 + width * share); };
    // Low, medium and high: each drawn in a colour of its own from the left end (the fill
    // pictures start a few points in, where the square of the picture begins).
    Picture shots[3];
    const float fills[3] = {0.15f, 0.5f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        bar->slider->fillAmount = fills[i];
        bar->UpdateBar(fills[i], 1, 0.25f);
        shots[i] = Shot("fill");
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_TRUE(Picture::Distinct(shots[i].At(x(0.1f), y), shots[j].At(x(0.1f), y)))
                << fills[i] << " and " << fills[j];
    // The fill reaches as far as the need: most of the bar when high, not when low.
    EXPECT_TRUE(Picture::Distinct(shots[0].At(x(0.7f), y), shots[2].At(x(0.7f), y)));
    EXPECT_FALSE(Picture::Distinct(shots[0].At(x(0.7f), y), shots[1].At(x(0.7f), y)));

    // The selected frame is seen round the fill.
    bar->slider->fillAmount = 0.1f;
    bar->UpdateBar(0.1f, 1, 0.25f);
    const auto plain = Shot("plain");
    bar->ToggleSelectedState(true);
    const auto selected = Shot("selected");
    EXPECT_GT(selected.ShareDifferingAround(plain, x(0.7f), y, 10), 0.5);
}

TEST_F(LookTest, TheDailyQuestPopupShowsItsGiftOverTheRoom) {
    // Four full needs in one run take minutes of play; the popup's own sequence is started
    // here as the reward manager starts it.
    auto* gui = Zandor::Managers::GUIManager::Instance();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->dailyQuest, nullptr);
    const auto dir = std::filesystem::temp_directory_path() / ("zandor-look-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(App::Screenshot::Write(dir / "before.png", error)) << error;
    gui->ShowDailyQuest(0);
    GameSandbox::Run(2.2); // the stars fly to it for 1.6 s, then it pops up
    ASSERT_TRUE(gui->dailyQuest->activeInHierarchy());
    ASSERT_TRUE(App::Screenshot::Write(dir / "daily-quest.png", error)) << error;
    const auto before = Picture::Load(dir / "before.png"), after = Picture::Load(dir / "daily-quest.png");
    std::filesystem::remove_all(dir);
    // The gift covers the middle of the screen where the popup stands.
    const auto centre = gui->dailyQuest->transform()->position();
    EXPECT_GT(after.ShareDifferingAround(before, int(centre.x), 1280 - int(centre.y), 120), 0.3);
    GameSandbox::Run(3);
    EXPECT_FALSE(gui->dailyQuest->activeInHierarchy());
}

// Every button a child can see is at least a fingertip wide and high: the largest picture
// that takes the touch, in points of the 720 x 1280 screen.
void ExpectTouchTargetsOfAFinger(const std::string& where) {
    int buttons = 0;
    for (auto* root : Engine::World::Instance().RootObjects())
        for (auto* button : root->GetComponentsInChildren<Engine::Button>()) {
            if (!button->isActiveAndEnabled()) continue;
            float w = 0, h = 0;
            for (auto* g : button->gameObject()->GetComponentsInChildren<Engine::Graphic>()) {
                if (!g->raycastTarget) continue;
                const auto r = g->LocalRect();
                const auto scale = g->gameObject()->transform()->lossyScale();
                w = std::max(w, r.width * std::abs(scale.x));
                h = std::max(h, r.height * std::abs(scale.y));
            }
            EXPECT_GE(std::min(w, h), 48.0f)
                << where << ": " << button->gameObject()->name << " is " << w << " x " << h;
            ++buttons;
        }
    EXPECT_GT(buttons, 0) << where;
}

TEST_F(LookTest, TouchTargetsAreAFingerWideInTheRoomsAndMenus) {
    ExpectTouchTargetsOfAFinger("main room");
    GameSandbox::Tap("barSocial");
    GameSandbox::Run(1);
    ExpectTouchTargetsOfAFinger("social menu");
    GameSandbox::Tap("barFun");
    GameSandbox::Run(1);
    ExpectTouchTargetsOfAFinger("fun menu");
    GameSandbox::Tap("barHunger");
    GameSandbox::Run(3);
    ExpectTouchTargetsOfAFinger("kitchen");
    GameSandbox::Tap("barBathroom");
    GameSandbox::Run(3);
    ExpectTouchTargetsOfAFinger("bathroom");
}

TEST_F(LookTest, TouchTargetsAreAFingerWideInTheGames) {
    for (const char* game : {"btnMemory", "btnCups", "btnBingo", "btnFind", "btnShadow"}) {
        GameSandbox::Tap("barFun");
        GameSandbox::Run(1);
        GameSandbox::Tap(game);
        GameSandbox::Run(4);
        ASSERT_NE(GameSandbox::ActiveScene(), "RoomMain") << game;
        ExpectTouchTargetsOfAFinger(GameSandbox::ActiveScene());
        GameSandbox::Tap("btnBack");
        GameSandbox::Run(3);
        ASSERT_EQ(GameSandbox::ActiveScene(), "RoomMain") << game;
    }
}

} // namespace
