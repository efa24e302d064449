#pragma once
#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace Engine::Sdl {

// Draws the objects of the world in hierarchy order with an SDL renderer: the window's
// in the game, a software renderer on a plain surface for screenshots.
class SceneRenderer {
public:
    static constexpr int LogicalWidth = 720;
    static constexpr int LogicalHeight = 1280;

    // Draws one frame onto a renderer whose logical size is the logical screen.
    static void Draw(SDL_Renderer* renderer);
    // The same frame for a window: the picture is kept in a texture between frames and only
    // the parts where something changed are drawn again, then the kept picture is shown. A
    // game at rest then costs the battery little.
    static void DrawRetained(SDL_Renderer* renderer);
    struct RetainedStats {
        long frames = 0;
        int lastRedrawn = 0;    // components drawn again in the last frame
        double redrawnArea = 0; // logical square points drawn again in the last frame
    };
    static RetainedStats Retained();
    // Draws the current frame to a PNG file without any display.
    static bool WritePng(const std::filesystem::path& file, std::string& error);
    // Forgets the pictures loaded for a renderer that goes away.
    static void ForgetTextures();
    // Closes the fonts; the process is about to end.
    static void Shutdown();
};

} // namespace Engine::Sdl
