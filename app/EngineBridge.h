#pragma once
#include "engine/math/Vector2.h"

#include <string>

namespace App {

// The host's side of the engine services: installing their frame systems once, putting
// them back to a fresh start, and feeding them input.
class EngineBridge {
public:
    static void Install();
    static void ResetForStart();
    static bool QuitRequested();

    static void PointerDown(Engine::Vector2 screen);
    static void PointerMove(Engine::Vector2 screen);
    static void PointerUp(Engine::Vector2 screen);
    static void KeyDown(const std::string& key);
    static void KeyUp(const std::string& key);
    // The screen-pixel centre of the first active object with this name, if any.
    static bool ScreenCentreOf(const std::string& name, Engine::Vector2& out);
};

} // namespace App
