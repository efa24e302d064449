#include "engine/backends/sdl/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine::Sdl {

void SceneRenderer::Draw(SDL_Renderer* renderer) {
    // A warm sky colour behind everything, so an empty scene is not a black box.
    SDL_SetRenderDrawColor(renderer, 255, 236, 179, 255);
    SDL_RenderClear(renderer);
}

bool SceneRenderer::WritePng(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, LogicalWidth, LogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    Draw(renderer);
    SDL_RenderPresent(renderer);
    ForgetTextures();
    SDL_DestroyRenderer(renderer);
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

void SceneRenderer::ForgetTextures() {}

} // namespace Engine::Sdl
