#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// The keys the game and its hosts know by name. Escape is the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

// "escape", "Escape", "a", "0", "left" ... as written in scenarios and key maps; none for
// a name no key has.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
const char* KeyName(KeyCode key);

} // namespace Engine
