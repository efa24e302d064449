#include "tools/mediagen/PictureVariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace MediaGen {

namespace {
constexpr std::array<Uint8, 3> ShadowColour{34, 30, 46};
// Shares of white in the tint picture: its darkest shading, and the brightness its
// typical (median) pixel is lifted to, so that the body shows the tint colour nearly
// unchanged while shading and highlights keep the shape readable.
constexpr double TintFloor = 0.45;
constexpr double TintBody = 0.88;

Surface CopyOf(const SDL_Surface& picture) {
    Surface copy(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) throw std::runtime_error(std::string("cannot copy a picture: ") + SDL_GetError());
    return copy;
}

void ForEachPixel(SDL_Surface& picture, const std::function<void(Uint8*)>& visit) {
    for (int y = 0; y < picture.h; ++y) {
        auto* row = static_cast<Uint8*>(picture.pixels) + y * picture.pitch;
        for (int x = 0; x < picture.w; ++x)
            visit(row + 4 * x);
    }
}

double Luma(const Uint8* rgba) {
    return 0.299 * rgba[0] + 0.587 * rgba[1] + 0.114 * rgba[2];
}
} // namespace

std::string PictureVariants::Recipe() {
    return "shadow " + std::to_string(ShadowColour[0]) + "," + std::to_string(ShadowColour[1]) + "," +
           std::to_string(ShadowColour[2]) + " tint " + std::to_string(TintFloor) + "," +
           std::to_string(TintBody);
}

Surface PictureVariants::Shadow(const SDL_Surface& picture) {
    Surface shadow = CopyOf(picture);
    ForEachPixel(*shadow, [](Uint8* p) { std::copy(ShadowColour.begin(), ShadowColour.end(), p); });
    return shadow;
}

Surface PictureVariants::Tint(const SDL_Surface& picture) {
    Surface tint = CopyOf(picture);
    // Measured on the picture's own brightness (ignoring the few extreme pixels), so a
    // dark emoji and a light one both come out light with their shading intact.
    std::vector<double> lumas;
    ForEachPixel(*tint, [&](Uint8* p) {
        if (p[3] >= 128) lumas.push_back(Luma(p));
    });
    double low = 0, median = 128, high = 255;
    if (!lumas.empty()) {
        std::sort(lumas.begin(), lumas.end());
        low = lumas[lumas.size() * 2 / 100];
        median = lumas[lumas.size() / 2];
        high = lumas[lumas.size() * 98 / 100];
    }
    const auto share = [](double value, double from, double to) {
        return to - from < 1.0 ? 1.0 : std::clamp((value - from) / (to - from), 0.0, 1.0);
    };
    ForEachPixel(*tint, [&](Uint8* p) {
        const double y = Luma(p);
        const double light = y <= median ? TintFloor + (TintBody - TintFloor) * share(y, low, median)
                                         : TintBody + (1.0 - TintBody) * share(y, median, high);
        const auto grey = static_cast<Uint8>(std::lround(255.0 * light));
        p[0] = p[1] = p[2] = grey;
    });
    return tint;
}

} // namespace MediaGen
