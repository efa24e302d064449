/*
 * Turns device events into the input state of one frame. The Inject functions put events on a
 * queue; BeginFrame, which acts once per frame number, clears the one-frame flags and applies the
 * queue in order until it meets an event that has to wait. Mouse and finger events pass through
 * PrimaryEvent, which merges them into a single pointer and lists its events for the routing that
 * runs next. Queries call Sync first, so one made early in a frame builds that frame's state
 * itself.
 */
#include "engine/input/Input.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/World.h"

#include <bitset>
#include <deque>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// One device event waiting for its frame. Which fields count depends on the kind: key for keys,
// position for the mouse, and finger, phase and position for touches.
struct Queued {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseMove, MouseUp, Touch };
    Kind kind;
    KeyCode key = KeyCode::None;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
};

constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::deque<Queued> queue;
    // held lasts until the release; down and up are cleared at the start of each new frame.
    std::bitset<KeyCount> held, down, up;
    // Follows the mouse button itself, even while a finger is the primary pointer, so it can
    // differ from pointerHeld.
    bool mouseHeld = false;
    bool mouseDownThisFrame = false;
    // The device that owns the primary pointer. It keeps it from its press to its release, and
    // presses of the other device meanwhile do not reach the pointer.
    enum class Primary { None, Mouse, Finger } primary = Primary::None;
    int primaryFinger = 0;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vector2 pointerPosition;
    std::vector<Touch> touches;
    std::vector<Input::PointerEvent> pointerEvents;
    // The frame the state was built for. Reset puts it back to -1, so that the next BeginFrame
    // does its work again even within the same frame.
    int64_t lastFrame = -1;
};

InputState& S() {
    static InputState s;
    return s;
}

// Kept outside InputState so that Reset leaves them alone; otherwise each cleared world would add
// the frame system and the Cleared handler once more.
bool installed = false;
bool installPosted = false;

// The bitset's operator[] does not check its index, so a bad code is refused here; KeyCode::Count
// itself is refused too.
size_t Index(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (i >= KeyCount) throw std::out_of_range("Input: key code " + std::to_string(i) + " is not a key");
    return i;
}

// Queries made inside a frame see that frame, even when a system that ran before the
// input's own (a scene load waking objects) asks first.
void Sync() {
    if (World::Instance().InFrame()) Input::BeginFrame();
}

// The pointer leads into the touches vector and holds only until a touch is added or removed.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Whether the event has to wait for the next frame: it releases something pressed in this
// frame, or presses a finger again that was lifted in this frame.
bool HeldOver(const Queued& e) {
    // BeginFrame stops at the first event held over, so those behind it wait too and the order is
    // kept. With A down, A up, B down queued together, the first frame sees A down and the next
    // sees A up and B down.
    auto& s = S();
    switch (e.kind) {
    case Queued::Kind::KeyUp: return s.down[Index(e.key)];
    // Not pointerDown, which stays false when the mouse is pressed while a finger is primary.
    case Queued::Kind::MouseUp: return s.mouseDownThisFrame;
    case Queued::Kind::Touch: {
        Touch* t = FindTouch(e.finger);
        if (!t) return false;
        // The lifted finger is still listed until the next frame, and ApplyTouch would drop the
        // new press as already down. A quick double tap therefore spreads out: began, ended, began
        // in three successive frames.
        if (e.phase == TouchPhase::Began) return Ends(t->phase);
        return Ends(e.phase) && t->phase == TouchPhase::Began;
    }
    default: return false;
    }
}

void PrimaryEvent(Input::PointerEvent::Kind kind, Vector2 position) {
    auto& s = S();
    s.pointerPosition = position;
    if (kind == Input::PointerEvent::Kind::Down) {
        s.pointerHeld = true;
        s.pointerDown = true;
    } else if (kind == Input::PointerEvent::Kind::Up) {
        s.pointerHeld = false;
        s.pointerUp = true;
        // Frees the pointer for the next press of either device. A finger already resting on the
        // screen does not inherit it, since only a new press claims it.
        s.primary = InputState::Primary::None;
    }
    s.pointerEvents.push_back({kind, position});
}

void ApplyTouch(const Queued& e) {
    auto& s = S();
    Touch* t = FindTouch(e.finger);
    bool isPrimary = s.primary == InputState::Primary::Finger && s.primaryFinger == e.finger;
    if (e.phase == TouchPhase::Began) {
        if (t) return; // already down
        s.touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
        if (s.primary == InputState::Primary::None) {
            s.primary = InputState::Primary::Finger;
            s.primaryFinger = e.finger;
            PrimaryEvent(Input::PointerEvent::Kind::Down, e.position);
        }
        return;
    }
    if (!t || Ends(t->phase)) return; // a finger that is not down
    // Adds up over the frame: moves from x 10 to 14 and then to 17 give a delta of 7.
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    // A finger that lands and moves in one frame stays Began, so the press is not hidden from
    // queries and HeldOver can still recognise it.
    if (Ends(e.phase)) t->phase = e.phase;
    else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (isPrimary)
        PrimaryEvent(Ends(e.phase) ? Input::PointerEvent::Kind::Up : Input::PointerEvent::Kind::Move, e.position);
}

void Apply(const Queued& e) {
    auto& s = S();
    using K = Queued::Kind;
    bool mousePrimary = s.primary == InputState::Primary::Mouse;
    switch (e.kind) {
    case K::KeyDown:
        // A repeated down for a key already held changes nothing, so a host's key repeat does not
        // count as new presses.
        if (!s.held[Index(e.key)]) {
            s.held[Index(e.key)] = true;
            s.down[Index(e.key)] = true;
        }
        break;
    case K::KeyUp:
        if (s.held[Index(e.key)]) {
            s.held[Index(e.key)] = false;
            s.up[Index(e.key)] = true;
        }
        break;
    case K::MouseDown:
        if (s.mouseHeld) break;
        s.mouseHeld = true;
        s.mouseDownThisFrame = true;
        // With a finger as primary the press is only noted in mouseHeld, and its release will then
        // raise no pointer event either.
        if (s.primary == InputState::Primary::None) {
            s.primary = InputState::Primary::Mouse;
            PrimaryEvent(Input::PointerEvent::Kind::Down, e.position);
        }
        break;
    case K::MouseMove:
        // Moves become pointer events only during the mouse's own press. While a finger is primary
        // they are dropped, so they cannot pull the pointer away from it.
        if (mousePrimary) PrimaryEvent(Input::PointerEvent::Kind::Move, e.position);
        else if (s.primary == InputState::Primary::None) s.pointerPosition = e.position; // hovering
        break;
    case K::MouseUp:
        if (!s.mouseHeld) break;
        s.mouseHeld = false;
        if (mousePrimary) PrimaryEvent(Input::PointerEvent::Kind::Up, e.position);
        break;
    case K::Touch: ApplyTouch(e); break;
    }
}

void Queue(Queued e) {
    Input::Install();
    S().queue.push_back(e);
}

} // namespace

bool Input::GetKeyDown(KeyCode key) {
    Sync();
    return S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    Sync();
    return S().up[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    Sync();
    return S().held[Index(key)];
}
bool Input::AnyKeyDown() {
    Sync();
    return S().down.any() || S().pointerDown;
}
bool Input::AnyKey() {
    Sync();
    return S().held.any() || S().pointerHeld;
}

// Reads the primary pointer and not the mouse, so a first finger counts as button 0 as well; other
// buttons give false.
bool Input::GetMouseButtonDown(int button) {
    Sync();
    return button == 0 && S().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    Sync();
    return button == 0 && S().pointerUp;
}
bool Input::GetMouseButton(int button) {
    Sync();
    return button == 0 && S().pointerHeld;
}
Vector3 Input::MousePosition() {
    Sync();
    return Vector3(S().pointerPosition);
}

int Input::TouchCount() {
    Sync();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    Sync();
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(TouchCount()) + " touches on the screen");
    return S().touches[static_cast<size_t>(index)];
}

// The list is the live one, refilled by the next frame; copy it to keep the events longer.
const std::vector<Input::PointerEvent>& Input::PointerEvents() {
    Sync();
    return S().pointerEvents;
}

void Input::InjectKeyDown(KeyCode key) { Queue({.kind = Queued::Kind::KeyDown, .key = key}); }
void Input::InjectKeyUp(KeyCode key) { Queue({.kind = Queued::Kind::KeyUp, .key = key}); }
void Input::InjectPointerDown(Vector2 pixels) { Queue({.kind = Queued::Kind::MouseDown, .position = pixels}); }
void Input::InjectPointerMove(Vector2 pixels) { Queue({.kind = Queued::Kind::MouseMove, .position = pixels}); }
void Input::InjectPointerUp(Vector2 pixels) { Queue({.kind = Queued::Kind::MouseUp, .position = pixels}); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 pixels) {
    if (phase == TouchPhase::Stationary) return; // nothing happened
    Queue({.kind = Queued::Kind::Touch, .finger = fingerId, .phase = phase, .position = pixels});
}

void Input::BeginFrame() {
    auto& s = S();
    if (s.lastFrame == Time::FrameCount()) return;
    s.lastFrame = Time::FrameCount();
    s.down.reset();
    s.up.reset();
    s.mouseDownThisFrame = false;
    s.pointerDown = s.pointerUp = false;
    s.pointerEvents.clear();
    // Lifted fingers stay listed for the one frame in which they ended, so queries can see the
    // Ended or Canceled phase.
    std::erase_if(s.touches, [](const Touch& t) { return Ends(t.phase); });
    for (auto& t : s.touches) {
        // The resting state, set before the queue is applied; a move or release in this frame then
        // overwrites it.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Asked again before each event, because the answer depends on what the events just applied
    // have pressed or lifted.
    while (!s.queue.empty() && !HeldOver(s.queue.front())) {
        Apply(s.queue.front());
        s.queue.pop_front();
    }
}

void Input::Install() {
    if (installed) return;
    auto& world = World::Instance();
    if (world.InFrame()) {
        // The world is walking its system lists; add ours before the next frame's.
        if (!installPosted) MainThread::Post([] { Install(); });
        installPosted = true;
        return;
    }
    installed = true;
    // BeginFrame has to come first, since Process delivers the pointer events of the frame it
    // builds.
    world.AddSystem(World::Phase::FrameStart, [] {
        BeginFrame();
        EventSystem::Process();
    });
    World::Cleared += [] {
        Reset();
        EventSystem::Reset();
    };
}

void Input::Reset() { S() = InputState{}; }

} // namespace Engine
