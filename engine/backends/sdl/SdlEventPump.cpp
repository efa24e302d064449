#include "engine/backends/sdl/SdlEventPump.h"

#include "engine/backends/sdl/KeyMap.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/sdl/WindowGeometry.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <algorithm>

namespace Engine::Sdl {

bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) return false;
    return true;
}

void SdlEventPump::Reset() { fingers.clear(); }

bool SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return false;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != window.Id()) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: window.ApplyScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false); break;
        case SDL_WINDOWEVENT_CLOSE: return false;
        default: break;
        }
        break;
    // A phone sends its app to the background without any window losing focus.
    case SDL_APP_WILLENTERBACKGROUND: Focus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: Focus(true); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(event); break;
    case SDL_TEXTINPUT: TextInput::InjectText(event.text.text); break;
    // Mouse events that SDL makes up from a finger are left out: the finger itself comes
    // as a touch.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Input::InjectPointerDown(WindowGeometry::FromRendererPoint(event.button.x, event.button.y));
        else Input::InjectPointerUp(WindowGeometry::FromRendererPoint(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectPointerMove(WindowGeometry::FromRendererPoint(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) break;
        const bool begins = event.type == SDL_FINGERDOWN;
        const int id = FingerIndex(f.touchId, f.fingerId, begins);
        if (id < 0) break;
        const TouchPhase phase = begins ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        Input::InjectTouch(id, phase, WindowGeometry::FromFinger(f.x, f.y));
        if (phase == TouchPhase::Ended) fingers.erase({f.touchId, f.fingerId});
        break;
    }
    default: break;
    }
    return true;
}

int SdlEventPump::FingerIndex(int64_t touch, int64_t finger, bool begins) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers.find(key); it != fingers.end()) return it->second;
    // A finger that moves or lifts without having come down (it was on the screen before
    // the window opened) is not the game's.
    if (!begins) return -1;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers[key] = id;
    return id;
}

void SdlEventPump::Key(const SDL_Event& event) {
    const SDL_Keycode code = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    if (down && code == SDLK_F11 && !event.key.repeat) {
        window.SetFullscreen(!window.IsFullscreen());
        return;
    }
    // A text box edits with the keys that repeat while held, as in any text field.
    if (down && TextInput::Wanted()) {
        if (code == SDLK_BACKSPACE) TextInput::InjectBackspace();
        else if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && !event.key.repeat) TextInput::InjectSubmit();
    }
    // The game sees each press once, however long the key is held.
    if (event.key.repeat) return;
    const auto key = KeyMap::ToKeyCode(code);
    if (!key) return;
    if (down) Input::InjectKeyDown(*key);
    else Input::InjectKeyUp(*key);
}

void SdlEventPump::Focus(bool focused) {
    if (World::Instance().HasFocus() != focused) World::Instance().SetFocus(focused);
}

} // namespace Engine::Sdl
