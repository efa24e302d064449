/*
 * Checks, key by key, which SDL key codes turn into one of the engine's key codes and which are
 * left without one.
 */
#include "engine/backends/sdl/KeyMap.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using Engine::KeyCode;
using Engine::Sdl::KeyMap;

TEST(KeyMap, SdlKeysByMeaning) {
    struct Case {
        SDL_Keycode sdl;
        // Empty means that the key has no counterpart: the caller gets nullopt, not some default
        // key.
        std::optional<KeyCode> key;
    };
    // Several SDL keys may share one engine key, as both enter keys give Return, but the keypad's
    // 1 does not count as Alpha1.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape}, // the phone's back key
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_a, KeyCode::A},
        {SDLK_m, KeyCode::M},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_7, KeyCode::Alpha7},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F11, std::nullopt}, // the window's own key
        {SDLK_LSHIFT, std::nullopt},
        {SDLK_KP_1, std::nullopt},
        {SDLK_UNKNOWN, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyMap::ToKeyCode(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

} // namespace
