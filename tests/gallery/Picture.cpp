/*
 * Decodes an image file into a packed array of 32-bit pixels and measures what share of two such
 * arrays differs noticeably. Both share methods count pixels through Distinct and give 1 for an
 * empty picture, so a failed load counts as wholly different and never as a match.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

Picture Picture::Load(const std::filesystem::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        ADD_FAILURE() << file << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return p;
    }
    p.width = rgba->w;
    p.height = rgba->h;
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    // Copied row by row because the surface's pitch may be larger than width * 4, while the pixel
    // array has no padding.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.pixels[size_t(y) * size_t(p.width)],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, size_t(p.width) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

bool Picture::Distinct(uint32_t a, uint32_t b) {
    // Looks at the low three bytes and leaves out the top one. A byte that differs by 24 is still
    // the same colour, by 25 it is distinct.
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (std::abs(d) > 24) return true;
    }
    return false;
}

double Picture::ShareDiffering(const Picture& other) const {
    if (pixels.size() != other.pixels.size() || pixels.empty()) return 1;
    size_t differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        differ += Distinct(pixels[i], other.pixels[i]);
    return double(differ) / double(pixels.size());
}

double Picture::ShareDifferingAround(const Picture& other, int x, int y, int half) const {
    if (width != other.width || height != other.height || pixels.empty()) return 1;
    size_t differ = 0, n = 0;
    // The square is half open and clipped to the picture: with half 2, x 10 covers columns 8 to 11
    // and x 0 covers 0 and 1. A square wholly outside counts no pixels and gives 0.
    for (int yy = std::max(y - half, 0); yy < std::min(y + half, height); ++yy)
        for (int xx = std::max(x - half, 0); xx < std::min(x + half, width); ++xx, ++n)
            differ += Distinct(At(xx, yy), other.At(xx, yy));
    return n ? double(differ) / double(n) : 0;
}
