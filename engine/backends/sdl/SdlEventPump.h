#pragma once
#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace Engine::Sdl {

class SdlWindow;

// Hands what SDL's event queue holds to the engine between frames: the mouse's first
// button and every finger as the pointer and touches, keys, typed text for a text box,
// focus, and the window's own size. F11 switches between window and fullscreen.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window) : window(window) {}

    // Takes every pending event. False once the window has been closed: the game should end.
    bool Pump();
    // One event, as Pump takes it; false for the event that closes the window.
    bool Handle(const SDL_Event& event);
    // Forgets the fingers on the screen (the game started afresh).
    void Reset();

private:
    int FingerIndex(int64_t touch, int64_t finger, bool begins);
    void Key(const SDL_Event& event);
    void Focus(bool focused);

    SdlWindow& window;
    // SDL's finger ids are any 64-bit numbers per device; the engine's are small numbers,
    // the lowest free one for each new finger, as phones number them.
    std::map<std::pair<int64_t, int64_t>, int> fingers;
};

} // namespace Engine::Sdl
