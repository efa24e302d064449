#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

// What a pointer handler is told about the press it takes part in. Positions and deltas
// are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    Vector2 position;      // where the pointer is now
    Vector2 delta;         // moved since the previous event of this press
    Vector2 pressPosition; // where the press began
    GameObject* pointerPress = nullptr; // the topmost target the press hit
    GameObject* pointerDrag = nullptr;  // the object taking this press's drag, if any
    bool dragging = false;
};

} // namespace Engine
