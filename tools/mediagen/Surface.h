/*
 * Gives an SDL surface a single owner that frees it through SDL_FreeSurface.
 */
#pragma once
#include <SDL.h>

#include <memory>

namespace MediaGen {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace MediaGen
