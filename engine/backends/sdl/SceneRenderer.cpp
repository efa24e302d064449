#include "engine/backends/sdl/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Engine::Sdl {

namespace {

constexpr const char* RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Caches {
    SDL_Renderer* renderer = nullptr;
    std::map<std::string, SDL_Texture*> textures; // by picture file
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool fontWarned = false;
};
Caches& C() {
    static Caches c;
    return c;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Logical points (origin bottom-left, y up) to the renderer's (origin top-left, y down).
SDL_FPoint ToRenderer(Vector3 p) { return {p.x, SceneRenderer::LogicalHeight - p.y}; }

SDL_Texture* TextureFor(SDL_Renderer* renderer, const Sprite& sprite) {
    auto& c = C();
    if (c.renderer != renderer) {
        SceneRenderer::ForgetTextures();
        c.renderer = renderer;
    }
    const std::string key = sprite.FilePath().string();
    if (key.empty()) return nullptr;
    if (auto it = c.textures.find(key); it != c.textures.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer, key.c_str());
    if (!texture) Log::Warning("Cannot draw the picture " + key + ": " + IMG_GetError());
    c.textures[key] = texture;
    return texture;
}

TTF_Font* FontFor(bool bold, int size) {
    auto& c = C();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(bold, size);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? BoldFont : RegularFont, size);
    if (!font && !c.fontWarned) {
        c.fontWarned = true;
        Log::Warning(std::string("Cannot open the DejaVu font (install fonts-dejavu-core): ") + TTF_GetError());
    }
    c.fonts[key] = font;
    return font;
}

void DrawImage(SDL_Renderer* renderer, const Image& image) {
    auto polygon = image.FillPolygon();
    if (polygon.size() < 3) return;
    Rect r = image.DrawRect();
    Color color = image.DrawColor();
    if (color.a <= 0) return;
    SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_Texture* texture = image.sprite ? TextureFor(renderer, *image.sprite) : nullptr;
    const Transform* t = image.gameObject()->transform();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (auto uv : polygon) {
        Vector3 local{r.x + uv.x * r.width, r.y + uv.y * r.height, 0};
        vertices.push_back({ToRenderer(t->TransformPoint(local)), tint, {uv.x, 1.0f - uv.y}});
    }
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

struct Word {
    std::string text;
    TTF_Font* font;
    SDL_Color color;
    int width = 0, height = 0;
    bool lineBreak = false;
};

void DrawText(SDL_Renderer* renderer, const Text& label) {
    Color base = label.DrawColor();
    if (base.a <= 0) return;
    // Break the runs into words, each measured in its own style.
    std::vector<Word> words;
    for (auto& run : label.Runs()) {
        TTF_Font* font = FontFor(run.bold, run.size.value_or(label.fontSize));
        if (!font) return;
        Color c = run.color.value_or(base);
        SDL_Color sc{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * base.a / std::max(base.a, 0.0001f))};
        std::string current;
        auto flush = [&](bool breakAfter) {
            if (!current.empty()) {
                Word w{current, font, sc};
                TTF_SizeUTF8(font, w.text.c_str(), &w.width, &w.height);
                words.push_back(w);
                current.clear();
            }
            if (breakAfter) words.push_back({"", font, sc, 0, TTF_FontHeight(font), true});
        };
        for (char ch : run.text) {
            if (ch == '\n') flush(true);
            else {
                current += ch;
                if (ch == ' ') flush(false);
            }
        }
        flush(false);
    }
    Rect r = label.LocalRect();
    // Lay the words out in lines that fit the label's width.
    struct Line {
        std::vector<const Word*> words;
        int width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    for (auto& w : words) {
        if (w.lineBreak) {
            lines.back().height = std::max(lines.back().height, w.height);
            lines.emplace_back();
            continue;
        }
        if (!lines.back().words.empty() && lines.back().width + w.width > r.width) lines.emplace_back();
        lines.back().words.push_back(&w);
        lines.back().width += w.width;
        lines.back().height = std::max(lines.back().height, w.height);
    }
    int total = 0;
    for (auto& l : lines) total += l.height;
    int anchor = static_cast<int>(label.alignment);
    int column = anchor % 3, row = anchor / 3; // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = r.y + r.height; // local y of the top edge
    float y = row == 0 ? top : row == 1 ? top - (r.height - total) / 2 : r.y + total;
    const Transform* t = label.gameObject()->transform();
    float angle = -t->rotation();
    for (auto& line : lines) {
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) / 2 : r.x + r.width - line.width;
        for (auto* w : line.words) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(w->font, w->text.c_str(), w->color);
            if (surface) {
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
                Vector3 scale = t->lossyScale();
                SDL_FPoint corner = ToRenderer(t->TransformPoint({x, y, 0}));
                SDL_FRect dst{corner.x, corner.y, surface->w * scale.x, surface->h * scale.y};
                SDL_FPoint pivot{0, 0};
                SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
                SDL_DestroyTexture(texture);
                SDL_FreeSurface(surface);
            }
            x += static_cast<float>(w->width);
        }
        y -= static_cast<float>(line.height);
    }
}

} // namespace

void SceneRenderer::Draw(SDL_Renderer* renderer) {
    // A warm sky colour behind everything, so an empty scene is not a black box.
    SDL_SetRenderDrawColor(renderer, 255, 236, 179, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto& item : DrawOrder::Collect()) {
        for (auto& component : item.object->Components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(renderer, *image);
            else if (auto* text = dynamic_cast<const Text*>(component.get())) DrawText(renderer, *text);
        }
    }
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

void SceneRenderer::ForgetTextures() {
    auto& c = C();
    for (auto& [path, texture] : c.textures)
        if (texture) SDL_DestroyTexture(texture);
    c.textures.clear();
    c.renderer = nullptr;
}

} // namespace Engine::Sdl

namespace Engine::Sdl {

void SceneRenderer::Shutdown() {
    ForgetTextures();
    auto& c = C();
    for (auto& [key, font] : c.fonts)
        if (font) TTF_CloseFont(font);
    c.fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
}

} // namespace Engine::Sdl
