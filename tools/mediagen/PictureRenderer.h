#pragma once
#include "tools/mediagen/Surface.h"

#include <filesystem>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace MediaGen {

// Draws emoji from the colour emoji font onto pictures of one fixed size. The font is a
// bitmap font whose one strike, at size 109, gives 136x128 glyphs; scaling it would
// only blur them. Whole sequences (variation selectors, skin tones, ZWJ families) are
// shaped into their single glyph.
class PictureRenderer {
public:
    static constexpr int Width = 136;
    static constexpr int Height = 128;
    static constexpr int FontSize = 109;

    explicit PictureRenderer(const std::filesystem::path& font);
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    bool Provides(char32_t codePoint) const;
    // The emoji centred on a transparent Width x Height RGBA picture; throws
    // std::runtime_error when it draws nothing or more than one picture's width.
    Surface Render(const std::string& emoji) const;
    // Identifies the font file, so that pictures are redrawn when it is replaced.
    const std::string& Identity() const { return identity; }

    static void Save(const SDL_Surface& picture, const std::filesystem::path& file);

private:
    TTF_Font* font = nullptr;
    std::string identity;
};

} // namespace MediaGen
