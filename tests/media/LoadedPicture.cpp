/*
 * Decodes a picture into one flat list of RGBA pixels, row by row from the top, so pixel (x, y) is
 * at y * width + x.
 */
#include "LoadedPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

LoadedPicture::LoadedPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert " + file.string());
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < height; ++y) {
        // Rows start pitch bytes apart, which can be more than 4 * width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < width; ++x)
            pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(rgba);
}
