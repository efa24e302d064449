#pragma once
#include "engine/input/KeyCode.h"

#include <SDL_keycode.h>

#include <optional>

namespace Engine::Sdl {

// SDL's keys as the engine knows them. Keys are taken by what they mean (the key code),
// not where they sit, so a child's French keyboard types its own letters. The phone's back
// key is escape, as it is to the game everywhere.
class KeyMap {
public:
    // None for keys the game has no use for.
    static std::optional<KeyCode> ToKeyCode(SDL_Keycode key);
};

} // namespace Engine::Sdl
