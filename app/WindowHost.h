#pragma once
#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/SdlAudioOutput.h"
#include "engine/backends/sdl/SdlEventPump.h"
#include "engine/backends/sdl/SdlWindow.h"

#include <cstdint>
#include <string>

namespace App {

// Plays the game in a window, in real time: SDL's window, sound and input around the same
// GameHost that the headless runner drives on its simulated clock.
class WindowHost {
public:
    explicit WindowHost(const Options& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Whether this machine can show a window at all (a display server is there); `why`
    // tells what went wrong with a display that is named but unusable.
    static bool DisplayAvailable(std::string& why);

    // Opens the window and the sound device and starts the game. False with the reason
    // when no window opens; a missing sound device only makes the game silent.
    bool Open(std::string& error);
    // One turn: the events that came in, one frame of the world on the real clock, the
    // drawing. False once the game has ended (the window was closed or the game quit); the
    // game has then been shut down in order and its saved state written.
    bool Step();
    // Sleeps until the next frame is due at the game's target frame rate.
    void WaitForNextFrame();
    // Steps and waits until the game ends; the process's exit code.
    int Run();
    // Ends the game in order and closes the window.
    void Close();

    Engine::Sdl::SdlWindow& Window() { return window; }
    const Engine::Sdl::SdlAudioOutput& Sound() const { return sound; }
    GameHost& Game() { return host; }

    // The log line written once the main room's first frame, its loading screen lifted,
    // has been drawn.
    static constexpr const char* RoomShownLine = "Window: the main room is on screen";

private:
    static int64_t Now();
    void ReportRoomShown();

    Options options;
    GameHost host;
    Engine::Sdl::SdlWindow window;
    Engine::Sdl::SdlAudioOutput sound;
    Engine::Sdl::SdlEventPump events{window};
    Engine::Sdl::FramePacer pacer;
    bool open = false;
    // Whether the first frame of the main room, its loading screen lifted, has been drawn.
    bool roomShown = false;
};

} // namespace App
