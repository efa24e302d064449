#pragma once
#include "engine/backends/sdl/WindowGeometry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace Engine::Sdl {

// The game's window: a portrait phone screen on the desktop. The logical 720x1280 screen is
// letterboxed into whatever size the window has, resized or fullscreen.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A display server is named in the environment (DISPLAY or WAYLAND_DISPLAY) and SDL's
    // video starts on it. When one is named but cannot be used, `why` says so; it stays
    // empty where there is simply no display.
    static bool DisplayAvailable(std::string& why);

    // Starts SDL's video and opens the window; false with the reason in `error`.
    bool Open(const std::string& title, bool fullscreen, std::string& error);
    void Close();
    bool IsOpen() const { return window != nullptr; }

    // The pixels drawn, which is the engine's screen size (more than the window's size in
    // points on a high-density display).
    WindowGeometry::Size DrawableSize() const;
    // Tells Engine::Screen the size it is drawn at.
    void ApplyScreenSize() const;
    uint32_t Id() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);

    // The platform's text input (on a phone its on-screen keyboard) open or closed.
    void SetTextInput(bool on);

    // Lets the display dim and sleep as the system would, or keeps it awake, as
    // Engine::Screen's sleep timeout says: "never sleep" keeps the system's screen saver
    // off; the system's own setting, or a number of seconds, which SDL cannot set, leaves
    // it to the system.
    void ApplySleepTimeout();

    // A frame as the window shows it: RGBA bytes, rows from the top.
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        uint32_t At(int x, int y) const;
    };

    // Draws the world's current frame and shows it.
    void Draw();
    // Draws the world's current frame, reads it back as the window shows it (at its size
    // in pixels, bars included) and shows it.
    bool ReadFrame(Frame& frame, std::string& error);
    // Draws the world's current frame, writes it to a PNG file as the window shows it (at
    // its size in pixels, bars included) and shows it.
    bool WritePng(const std::filesystem::path& file, std::string& error);

    SDL_Window* Handle() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool textInput = false;
    int screenSaverAllowed = -1; // not yet told to SDL
};

} // namespace Engine::Sdl
