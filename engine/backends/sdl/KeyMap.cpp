/*
 * Translates SDL key codes to the engine's, by offset for letters and digits and by a switch for
 * the rest.
 */
#include "engine/backends/sdl/KeyMap.h"

namespace Engine::Sdl {

std::optional<KeyCode> KeyMap::ToKeyCode(SDL_Keycode key) {
    // The offset works only while KeyCode lists A to Z in unbroken order, as SDL does; the digits
    // below need the same from Alpha0.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    // Keypad digits have codes of their own outside the range above, so they end here too.
    default: return std::nullopt;
    }
}

} // namespace Engine::Sdl
