/*
 * Feeds hand-made SDL events to SdlEventPump and checks what the game then sees. Handle passes an
 * event on to Input, TextInput or the World, and its result says whether the game goes on. Button,
 * key and touch states are read after a World frame, so those tests call Frame between handling
 * and checking, while text and focus are checked at once. The state behind all this is shared by
 * the process, so the fixture sets it up afresh for each test.
 */
#include "engine/app/Screen.h"
#include "engine/backends/sdl/SdlEventPump.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

// Events as SDL hands them over once its renderer has put them in logical terms; no
// window is open, so the window events carry its id 0.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Clear();
        Input::Reset();
        Engine::TextInput::Reset();
        // This differs from the logical size, so a mouse position passed on unscaled would show up
        // as wrong.
        Engine::Screen::SetSize(450, 800);
    }
    void TearDown() override {
        // One test takes the focus away, and the World outlives the fixture.
        Engine::World::Instance().SetFocus(true);
        Engine::World::Instance().Clear();
        Engine::Screen::Reset();
    }
    void Frame() { Engine::World::Instance().Frame(33'333'333); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so motion and button events have to be filled through their own
        // members.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // Finger positions are fractions of the window, 0 to 1 from the top left, unlike the mouse's
    // logical points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The pump is built from the window, so the window has to be declared first.
    Engine::Sdl::SdlWindow window;
    Engine::Sdl::SdlEventPump pump{window};
};

TEST_F(SdlEventPumpTest, TheMousesFirstButtonIsThePointerInScreenPixels) {
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 160, 320));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A logical point is 0.625 screen pixels here, and y is turned to count from the bottom: 160
    // gives 100, and 320 gives 800 - 200 = 600.
    EXPECT_EQ(Input::MousePosition().XY(), Vector2(100, 600));
    pump.Handle(Mouse(SDL_MOUSEMOTION, 320, 640));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 320, 640));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition().XY(), Vector2(200, 400));
}

TEST_F(SdlEventPumpTest, OtherButtonsAndMiceMadeUpFromFingersAreNotThePointer) {
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 160, 320, SDL_BUTTON_RIGHT));
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 160, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventPumpTest, FingersAreTouchesNumberedFromZeroWithTheLowestFreeNumber) {
    const SDL_FingerID a = 1'234'567'890'123, b = 42, c = 7;
    pump.Handle(Finger(SDL_FINGERDOWN, a, 0.25f, 0.75f));
    pump.Handle(Finger(SDL_FINGERDOWN, b, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Fractions scale by the screen, again with y turned: 0.25 * 450 = 112.5 and (1 - 0.75) * 800
    // = 200.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(112.5f, 200));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The first finger is the pointer too.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition().XY(), Vector2(112.5f, 200));

    pump.Handle(Finger(SDL_FINGERUP, a, 0.25f, 0.75f));
    Frame();
    pump.Handle(Finger(SDL_FINGERDOWN, c, 0, 0));
    pump.Handle(Finger(SDL_FINGERMOTION, b, 1, 1));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // A touch's index and its number are separate: b now comes first but keeps number 1, while c
    // takes the 0 that a gave back.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(450, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventPumpTest, FingersTheGameNeverSawComeDownAndMouseMadeFingersAreLeftOut) {
    // Finger 5 never came down, so its move and lift must not create a touch; finger 6 does come
    // down, but its touch id marks it as made from a mouse.
    pump.Handle(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, KeysAreSeenOncePerPressAndTheBackKeyIsEscape) {
    pump.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // SDL repeats the down event while a key is held: GetKeyDown must be false by now, while
    // GetKey stays true.
    pump.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    pump.Handle(Key(SDL_KEYUP, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlEventPumpTest, TypedTextAndItsEditingKeysReachTheTextBoxThatWantsThem) {
    // No text box wants text yet, so this is dropped, not kept for the next one that does.
    pump.Handle(Text("lost"));
    Engine::TextInput::SetWanted(true);
    pump.Handle(Text("hé"));
    // Backspace removes a whole character: é is two bytes in UTF-8, and the repeat must then take
    // the h.
    pump.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    pump.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)); // held down: a second one
    pump.Handle(Text("yes"));
    pump.Handle(Key(SDL_KEYDOWN, SDLK_RETURN));
    pump.Handle(Key(SDL_KEYDOWN, SDLK_RETURN, true)); // a held return sends the line once
    std::string line;
    EXPECT_TRUE(Engine::TextInput::EditLine(line));
    EXPECT_EQ(line, "yes");
    EXPECT_FALSE(Engine::TextInput::EditLine(line));
}

TEST_F(SdlEventPumpTest, FocusFollowsTheWindowAndClosingEndsTheGame) {
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Engine::World::Instance().HasFocus());
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Engine::World::Instance().HasFocus());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller to end the game; closing the window counts like SDL_QUIT, while
    // moving it does not.
    EXPECT_FALSE(pump.Handle(quit));
    EXPECT_FALSE(pump.Handle(Window(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(pump.Handle(Window(SDL_WINDOWEVENT_MOVED)));
}

} // namespace
