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
#include <unordered_map>
#include <string>
#include <vector>

namespace Engine::Sdl {

namespace {

constexpr const char* RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Caches {
    SDL_Renderer* renderer = nullptr;
    std::map<std::string, SDL_Texture*> textures; // by picture file
    std::map<std::string, long> lastUsed;         // the drawing that last used each
    long drawing = 0;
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
    c.lastUsed[key] = c.drawing;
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

// An image as the renderer is given it: its picture, corners and tint.
struct ImageGeometry {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool PrepareImage(SDL_Renderer* renderer, const Image& image, ImageGeometry& out) {
    auto polygon = image.FillPolygon();
    if (polygon.size() < 3) return false;
    Rect r = image.DrawRect();
    Color color = image.DrawColor();
    if (color.a <= 0) return false;
    SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    out.texture = image.sprite ? TextureFor(renderer, *image.sprite) : nullptr;
    const Transform* t = image.gameObject()->transform();
    out.vertices.clear();
    out.vertices.reserve(polygon.size());
    for (auto uv : polygon) {
        Vector3 local{r.x + uv.x * r.width, r.y + uv.y * r.height, 0};
        out.vertices.push_back({ToRenderer(t->TransformPoint(local)), tint, {uv.x, 1.0f - uv.y}});
    }
    out.indices.clear();
    for (size_t i = 1; i + 1 < out.vertices.size(); ++i) out.indices.insert(out.indices.end(), {0, int(i), int(i + 1)});
    return true;
}

void SubmitImage(SDL_Renderer* renderer, const ImageGeometry& g) {
    SDL_RenderGeometry(renderer, g.texture, g.vertices.data(), static_cast<int>(g.vertices.size()), g.indices.data(),
                       static_cast<int>(g.indices.size()));
}

void DrawImage(SDL_Renderer* renderer, const Image& image) {
    ImageGeometry g;
    if (PrepareImage(renderer, image, g)) SubmitImage(renderer, g);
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

// What one drawn component looked like, to tell which parts of the screen changed.
struct Drawn {
    const Component* component = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices; // an image's corners
    std::string text;                 // a label's runs, style and placement
    SDL_FRect bounds{};               // in logical points, origin top-left
    bool operator==(const Drawn& o) const {
        if (component != o.component || texture != o.texture || text != o.text ||
            vertices.size() != o.vertices.size())
            return false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const auto &a = vertices[i], &b = o.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || a.color.r != b.color.r || a.color.g != b.color.g ||
                a.color.b != b.color.b || a.color.a != b.color.a)
                return false;
        }
        return true;
    }
};

SDL_FRect BoundsOf(const std::vector<SDL_FPoint>& points, float margin) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

void Describe(const Image& image, const ImageGeometry& g, Drawn& d) {
    d.component = &image;
    d.texture = g.texture;
    d.vertices = g.vertices;
    std::vector<SDL_FPoint> corners;
    for (const auto& v : g.vertices) corners.push_back(v.position);
    // A point of margin for the edge pixels that smoothing reaches.
    d.bounds = BoundsOf(corners, 2);
}

void Describe(const Text& label, Drawn& d) {
    d.component = &label;
    const Transform* t = label.gameObject()->transform();
    const Rect r = label.LocalRect();
    std::vector<SDL_FPoint> corners;
    for (auto [x, y] : {std::pair{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}})
        corners.push_back(ToRenderer(t->TransformPoint({x, y, 0})));
    const Color c = label.DrawColor();
    std::string key = std::to_string(label.fontSize) + " " + std::to_string(int(label.alignment)) + " " +
                      std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                      std::to_string(c.a) + " " + std::to_string(t->lossyScale().x) + "," +
                      std::to_string(t->lossyScale().y);
    for (const auto& p : corners) key += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    for (const auto& run : label.Runs()) {
        key += "|" + std::to_string(run.bold) + std::to_string(run.size.value_or(-1));
        if (run.color) key += std::to_string(run.color->r) + std::to_string(run.color->g) +
                              std::to_string(run.color->b) + std::to_string(run.color->a);
        key += ":" + run.text;
    }
    d.text = std::move(key);
    // Words may run past their label's rectangle (a long word, lines below a short box):
    // the margin covers a few lines of its largest font.
    int size = label.fontSize;
    for (const auto& run : label.Runs()) size = std::max(size, run.size.value_or(size));
    const float scale = std::max(std::abs(t->lossyScale().x), std::abs(t->lossyScale().y));
    d.bounds = BoundsOf(corners, 3.0f * float(size) * std::max(scale, 1.0f));
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Unite(SDL_FRect& into, bool& any, const SDL_FRect& r) {
    if (!any) {
        into = r;
        any = true;
        return;
    }
    const float x0 = std::min(into.x, r.x), y0 = std::min(into.y, r.y);
    const float x1 = std::max(into.x + into.w, r.x + r.w), y1 = std::max(into.y + into.h, r.y + r.h);
    into = {x0, y0, x1 - x0, y1 - y0};
}

// Pictures no frame has drawn for a while (those of a room left behind) give their memory
// back; one that shows again is loaded again.
void ForgetUnusedTextures() {
    constexpr long Unused = 300; // drawings, ten seconds at thirty a second
    auto& c = C();
    if (++c.drawing % Unused != 0) return;
    for (auto it = c.textures.begin(); it != c.textures.end();) {
        if (c.drawing - c.lastUsed[it->first] >= Unused) {
            if (it->second) SDL_DestroyTexture(it->second);
            c.lastUsed.erase(it->first);
            it = c.textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Adds a changed rectangle to the parts to redraw: merged with those it overlaps (so no
// pixel is drawn twice), and all of them merged into one once there are many.
void Mark(std::vector<SDL_FRect>& parts, SDL_FRect r) {
    constexpr size_t MostParts = 8;
    bool any = true;
    for (size_t i = 0; i < parts.size();) {
        if (Overlap(parts[i], r)) {
            Unite(r, any, parts[i]);
            parts.erase(parts.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    parts.push_back(r);
    if (parts.size() > MostParts) {
        SDL_FRect all = parts[0];
        for (const auto& p : parts) Unite(all, any, p);
        parts.assign(1, all);
    }
}

// The window's picture kept between frames: a frame redraws only the part of it where
// something changed, and the window shows the kept picture.
struct Retained {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    int width = 0, height = 0;
    std::vector<Drawn> last;
    SceneRenderer::RetainedStats stats;
    bool keepsBackBuffer = false;  // the window's own picture lasts from one frame to the next
    bool backBufferFilled = false; // and holds the whole kept picture
};

// Mesa's rasterisers on the processor show a frame in an X window by copying it out, and the
// picture they drew into stays as it was for the next frame; there copying the whole kept
// picture into the window each frame, most of the drawing at rest, is not needed. Elsewhere
// (a graphics card, Wayland's rotating buffers) what a window holds after it is shown is
// undefined, and it is given the whole picture every frame.
bool KeepsBackBuffer(SDL_Renderer* renderer) {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::string(video) != "x11") return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) return false;
    const std::string rasteriser(reinterpret_cast<const char*>(name));
    return rasteriser.find("llvmpipe") != std::string::npos || rasteriser.find("softpipe") != std::string::npos;
}
Retained& R() {
    static Retained r;
    return r;
}

void DropRetained() {
    auto& r = R();
    if (r.target) SDL_DestroyTexture(r.target);
    r.target = nullptr;
    r.renderer = nullptr;
    r.last.clear();
}

} // namespace

void SceneRenderer::Draw(SDL_Renderer* renderer) {
    // Drawn whole into the window, which then no longer holds the kept picture.
    if (R().renderer == renderer) R().backBufferFilled = false;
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

void SceneRenderer::DrawRetained(SDL_Renderer* renderer) {
    // Pictures loaded for another renderer go before the kept picture is made, not while
    // the frame is drawn into it.
    if (C().renderer != renderer) {
        ForgetTextures();
        C().renderer = renderer;
    }
    auto& r = R();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    bool whole = false;
    if (r.renderer != renderer || width != r.width || height != r.height || !r.target) {
        DropRetained();
        whole = true; // a new texture holds nothing yet
        // The renderer's own first format, which its copies need not convert.
        SDL_RendererInfo info{};
        const Uint32 format = SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0
                                  ? info.texture_formats[0]
                                  : SDL_PIXELFORMAT_ARGB8888;
        r.target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!r.target) {
            // A renderer without target textures draws every frame whole.
            SDL_RenderSetLogicalSize(renderer, LogicalWidth, LogicalHeight);
            Draw(renderer);
            return;
        }
        // Shown pixel for pixel and whole: no filtering and no blending make the copy cheap,
        // which matters most where the window is drawn without a graphics card.
        SDL_SetTextureScaleMode(r.target, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(r.target, SDL_BLENDMODE_NONE);
        r.renderer = renderer;
        r.width = width;
        r.height = height;
        r.keepsBackBuffer = KeepsBackBuffer(renderer);
        r.backBufferFilled = false;
    }
    // What the frame would draw, and where it differs from the last one.
    std::vector<Drawn> now;
    std::vector<ImageGeometry> geometry;
    std::vector<const Text*> labels;
    for (auto& item : DrawOrder::Collect())
        for (auto& component : item.object->Components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get())) {
                ImageGeometry g;
                if (!PrepareImage(renderer, *image, g)) continue;
                Drawn d;
                Describe(*image, g, d);
                now.push_back(std::move(d));
                geometry.push_back(std::move(g));
                labels.push_back(nullptr);
            } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
                if (text->DrawColor().a <= 0) continue;
                Drawn d;
                Describe(*text, d);
                now.push_back(std::move(d));
                geometry.emplace_back();
                labels.push_back(text);
            }
        }
    // Components are matched by who they are, not by place, so one that appears or goes
    // (a lid that closes) does not make everything after it look changed.
    std::vector<SDL_FRect> dirty;
    if (whole) {
        dirty.push_back({0, 0, float(LogicalWidth), float(LogicalHeight)});
    } else {
        std::unordered_map<const Component*, size_t> before;
        for (size_t i = 0; i < r.last.size(); ++i) before.emplace(r.last[i].component, i);
        std::vector<bool> seen(r.last.size(), false);
        size_t previous = 0;
        for (const auto& d : now) {
            auto it = before.find(d.component);
            if (it == before.end()) {
                Mark(dirty, d.bounds);
                continue;
            }
            const auto& was = r.last[it->second];
            seen[it->second] = true;
            // Drawn in another order than before: what it overlaps may now cover it, or not.
            const bool moved = it->second < previous;
            previous = std::max(previous, it->second);
            if (moved || !(d == was)) {
                Mark(dirty, d.bounds);
                Mark(dirty, was.bounds);
            }
        }
        for (size_t i = 0; i < r.last.size(); ++i)
            if (!seen[i]) Mark(dirty, r.last[i].bounds);
    }
    ++r.stats.frames;
    r.stats.lastRedrawn = 0;
    r.stats.redrawnArea = 0;
    SDL_SetRenderTarget(renderer, r.target);
    SDL_RenderSetLogicalSize(renderer, LogicalWidth, LogicalHeight);
    if (whole) {
        SDL_SetRenderDrawColor(renderer, 255, 236, 179, 255);
        SDL_RenderClear(renderer);
    }
    for (const auto& part : dirty) {
        // Whole logical points, so that the clip covers every pixel the change touched.
        const int x0 = std::max(0, int(std::floor(part.x))), y0 = std::max(0, int(std::floor(part.y)));
        const int x1 = std::min(LogicalWidth, int(std::ceil(part.x + part.w)));
        const int y1 = std::min(LogicalHeight, int(std::ceil(part.y + part.h)));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
        const SDL_FRect area{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 255, 236, 179, 255);
        SDL_RenderFillRectF(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < now.size(); ++i) {
            if (!Overlap(now[i].bounds, area)) continue;
            if (labels[i]) DrawText(renderer, *labels[i]);
            else SubmitImage(renderer, geometry[i]);
            ++r.stats.lastRedrawn;
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        r.stats.redrawnArea += double(x1 - x0) * double(y1 - y0);
    }
    r.last = std::move(now);
    ForgetUnusedTextures();
    // The kept picture onto the window, pixel for pixel.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    if (r.keepsBackBuffer && r.backBufferFilled) {
        // The rest of the window still shows what it did: only the parts drawn again go on.
        const float sx = float(width) / LogicalWidth, sy = float(height) / LogicalHeight;
        for (const auto& part : dirty) {
            const int x0 = std::max(0, int(std::floor(part.x * sx))), y0 = std::max(0, int(std::floor(part.y * sy)));
            const int x1 = std::min(width, int(std::ceil((part.x + part.w) * sx)));
            const int y1 = std::min(height, int(std::ceil((part.y + part.h) * sy)));
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderCopy(renderer, r.target, &pixels, &pixels);
        }
    } else {
        SDL_RenderCopy(renderer, r.target, nullptr, nullptr);
        r.backBufferFilled = true;
    }
    SDL_RenderSetLogicalSize(renderer, LogicalWidth, LogicalHeight);
}

SceneRenderer::RetainedStats SceneRenderer::Retained() { return R().stats; }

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
    DropRetained();
    auto& c = C();
    for (auto& [path, texture] : c.textures)
        if (texture) SDL_DestroyTexture(texture);
    c.textures.clear();
    c.lastUsed.clear();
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
