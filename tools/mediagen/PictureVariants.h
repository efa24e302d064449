#pragma once
#include "tools/mediagen/Surface.h"

#include <string>

namespace MediaGen {

// The two pictures derived from a coloured one (RGBA32 in, RGBA32 out, same size).
class PictureVariants {
public:
    // The Match game's slot: the picture's exact outline, filled with one dark colour,
    // so the child matches by shape alone.
    static Surface Shadow(const SDL_Surface& picture);
    // A light greyscale picture for multiplying by a colour variation: the original's
    // shading is kept but lifted, so that any tint shows as that colour and the details
    // stay visible instead of turning into a dark blot.
    static Surface Tint(const SDL_Surface& picture);
    // The settings above, for the pictures' recipe: changing one redraws them.
    static std::string Recipe();
};

} // namespace MediaGen
