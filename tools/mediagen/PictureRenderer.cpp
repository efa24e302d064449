/*
 * Opens the emoji font once, draws emoji text centred on a transparent canvas of fixed size and
 * writes surfaces out as PNG. The constructor starts SDL_ttf and SDL_image and the destructor
 * shuts them down, so the font stays open for the renderer's whole life. Render refuses a glyph
 * larger than the canvas and a picture with no visible pixel.
 */
#include "tools/mediagen/PictureRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace MediaGen {

namespace {
// Expects four bytes a pixel with alpha last, as in RGBA32. Rows are stepped by pitch because SDL
// may pad them beyond the width.
bool HasInk(const SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
        for (int x = 0; x < picture.w; ++x)
            if (row[4 * x + 3] != 0) return true;
    }
    return false;
}
} // namespace

PictureRenderer::PictureRenderer(const std::filesystem::path& fontFile) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    font = TTF_OpenFont(fontFile.c_str(), FontSize);
    if (!font) {
        // The message is copied before the quit calls can disturb it. A constructor that throws
        // gets no destructor call, so both libraries are shut down here.
        const std::string why = TTF_GetError();
        IMG_Quit();
        TTF_Quit();
        throw std::runtime_error("cannot open the font " + fontFile.string() + ": " + why);
    }
    identity = fontFile.string() + " " + std::to_string(std::filesystem::file_size(fontFile));
}

PictureRenderer::~PictureRenderer() {
    // The font has to be closed while SDL_ttf is still running.
    TTF_CloseFont(font);
    IMG_Quit();
    TTF_Quit();
}

bool PictureRenderer::Provides(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(font, codePoint) != 0;
}

Surface PictureRenderer::Render(const std::string& emoji) const {
    // The colour comes from the font's own bitmaps; the foreground colour is ignored.
    Surface glyph(TTF_RenderUTF8_Blended(font, emoji.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyph) throw std::runtime_error(std::string("cannot draw the emoji: ") + TTF_GetError());
    if (glyph->w > Width || glyph->h > Height)
        throw std::runtime_error("the emoji draws " + std::to_string(glyph->w) + "x" +
                                 std::to_string(glyph->h) +
                                 ", wider than one picture: is it more than one emoji?");
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) throw std::runtime_error(std::string("cannot create a picture: ") + SDL_GetError());
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    // A plain copy, not a blend, keeps the glyph's own alpha.
    SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_NONE);
    // The size check above keeps both offsets from going negative: a 100x128 glyph lands at x 18,
    // y 0.
    SDL_Rect at{(Width - glyph->w) / 2, (Height - glyph->h) / 2, glyph->w, glyph->h};
    SDL_BlitSurface(glyph.get(), nullptr, canvas.get(), &at);
    if (!HasInk(*canvas)) throw std::runtime_error("the emoji draws an empty picture");
    return canvas;
}

void PictureRenderer::Save(const SDL_Surface& picture, const std::filesystem::path& file) {
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&picture), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

} // namespace MediaGen
