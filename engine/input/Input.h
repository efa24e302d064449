#pragma once
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

// Keys, the primary pointer and touches, as they stand in the current frame. The host
// queues what the devices report between frames; the start of each frame turns the queue
// into that frame's state, so a key that goes down is "down this frame" in exactly one
// frame. A release that arrives in the same frame as its press is held over to the next
// frame: every press is seen held for at least one frame, as the child's finger was.
//
// The primary pointer is the mouse's first button or the first finger on the screen,
// whichever came first; positions are screen pixels, origin bottom-left, y up.
class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // A key went down, or the primary pointer was pressed, this frame.
    static bool AnyKeyDown();
    static bool AnyKey();

    // Only button 0, the primary pointer, exists.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 MousePosition();

    static int TouchCount();
    // Throws std::out_of_range for an index outside [0, TouchCount()).
    static Touch GetTouch(int index);

    // The primary pointer's presses, moves and releases of this frame, in order.
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind;
        Vector2 position;
    };
    static const std::vector<PointerEvent>& PointerEvents();

    // Host side. Events are queued until the start of the next frame.
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectPointerDown(Vector2 pixels);
    static void InjectPointerMove(Vector2 pixels);
    static void InjectPointerUp(Vector2 pixels);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 pixels);

    // Makes this frame's state from the queue; once per frame, later calls do nothing.
    // Installed as the first work of every frame, followed by the pointer routing.
    static void BeginFrame();
    // Adds the frame system once; injecting installs it too.
    static void Install();
    // Forgets the queue and every held key and pointer (the world was cleared).
    static void Reset();
};

} // namespace Engine
