#include "engine/backends/sdl/SdlWindow.h"

#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace Engine::Sdl {

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::DisplayAvailable(std::string& why) {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("the display cannot be used (") + SDL_GetError() + ")";
        return false;
    }
    // When the named display cannot be reached SDL falls back on a driver that shows
    // nothing, and the game would play on in a window no one sees; such a driver counts
    // only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((driver == "offscreen" || driver == "dummy") && !Named("SDL_VIDEODRIVER")) {
        why = "the display cannot be reached (SDL could only draw " + driver + ")";
        return false;
    }
    return true;
}

bool SdlWindow::Open(const std::string& title, bool fullscreen, std::string& error) {
    if (window) return true;
    // Pictures are drawn smaller and larger than they were made; nearest-pixel scaling
    // would make the pet's outline ragged.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_Rect usable{};
    WindowGeometry::Size room{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) room = {usable.w, usable.h};
    const auto size = WindowGeometry::InitialSize(room);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, flags);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Without a graphics card Mesa draws on the processor with a thread per core, which
    // wake together for every picture drawn. A phone-shaped screen redrawn in small parts
    // keeps two of them busy at most, and the others only cost the battery their wake-ups.
    // Whoever sets the variable keeps their own choice; other drivers ignore it.
    setenv("LP_NUM_THREADS", "2", 0);
    // Vsync where the display offers it, so frames do not tear; any renderer otherwise.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer, SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight);
    // SDL starts with the desktop's text input on; it stays off until a text box wants it.
    SDL_StopTextInput();
    textInput = false;
    // SDL keeps the screen saver off from the start; the game says whether it should be.
    screenSaverAllowed = -1;
    ApplySleepTimeout();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const auto drawn = DrawableSize();
    Log::Info(std::string("Window: ") + std::to_string(drawn.width) + "x" + std::to_string(drawn.height) +
              " pixels, drawn by SDL's " + (info.name ? info.name : "unknown") + " renderer" +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
    return true;
}

void SdlWindow::Close() {
    if (!window) return;
    if (renderer) {
        // The pictures belong to this renderer and go with it.
        SceneRenderer::ForgetTextures();
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (textInput) SDL_StopTextInput();
    textInput = false;
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowGeometry::Size SdlWindow::DrawableSize() const {
    WindowGeometry::Size size{};
    if (renderer && SDL_GetRendererOutputSize(renderer, &size.width, &size.height) == 0) return size;
    if (window) SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
    return size;
}

void SdlWindow::ApplyScreenSize() const {
    const auto size = DrawableSize();
    // A minimised window can report no pixels at all; the game keeps the size it had.
    if (size.width > 0 && size.height > 0) Screen::SetSize(size.width, size.height);
}

uint32_t SdlWindow::Id() const { return window ? SDL_GetWindowID(window) : 0; }

bool SdlWindow::IsFullscreen() const {
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (!window) return;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Cannot change to ") + (fullscreen ? "fullscreen" : "a window") + ": " +
                     SDL_GetError());
    ApplyScreenSize();
}

void SdlWindow::ApplySleepTimeout() {
    if (!window) return;
    const int allowed = Screen::GetSleepTimeout() == SleepTimeout::NeverSleep ? 0 : 1;
    if (allowed == screenSaverAllowed) return;
    screenSaverAllowed = allowed;
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

void SdlWindow::SetTextInput(bool on) {
    if (!window || on == textInput) return;
    textInput = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlWindow::Draw() {
    if (!renderer) return;
    SceneRenderer::DrawRetained(renderer);
    SDL_RenderPresent(renderer);
}

uint32_t SdlWindow::Frame::At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool SdlWindow::ReadFrame(Frame& frame, std::string& error) {
    if (!renderer) {
        error = "no window is open";
        return false;
    }
    // What a window showed after it was presented is gone on most renderers, so the frame
    // is drawn again and read before it is shown.
    SceneRenderer::Draw(renderer);
    const auto size = DrawableSize();
    frame.width = size.width;
    frame.height = size.height;
    frame.rgba.assign(size_t(std::max(size.width, 0)) * size_t(std::max(size.height, 0)) * 4, 0);
    // Reading back counts in pixels of the whole output, bars included.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetViewport(renderer, nullptr);
    bool ok = !frame.rgba.empty() && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                          frame.rgba.data(), size.width * 4) == 0;
    if (!ok) error = frame.rgba.empty() ? "the window has no pixels" : SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight);
    SDL_RenderPresent(renderer);
    return ok;
}

bool SdlWindow::WritePng(const std::filesystem::path& file, std::string& error) {
    Frame frame;
    if (!ReadFrame(frame, error)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                              frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace Engine::Sdl
