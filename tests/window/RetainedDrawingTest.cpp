#include "GameSandbox.h"

#include "Scripts/Pet/PetBehaviour.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Sdl::SceneRenderer;

// A software renderer drawing into a surface of its own, the size of the logical screen.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight,
                                                 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer)
            SDL_RenderSetLogicalSize(renderer, SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight);
    }
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(
            surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
    }
};

// The share of pixels of the canvas that differ by more than rounding from a picture.
double ShareDiffering(const Canvas& a, const std::vector<uint32_t>& b) {
    long differ = 0;
    for (int y = 0; y < SceneRenderer::LogicalHeight; ++y)
        for (int x = 0; x < SceneRenderer::LogicalWidth; ++x) {
            const uint32_t p = a.At(x, y), q = b[size_t(y) * SceneRenderer::LogicalWidth + size_t(x)];
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 8) {
                    ++differ;
                    break;
                }
        }
    return double(differ) / (double(SceneRenderer::LogicalWidth) * SceneRenderer::LogicalHeight);
}

class RetainedDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        GameSandbox::Start(ZANDOR_CONTENT_DIR, 1);
        ASSERT_TRUE(GameSandbox::BootMainRoom());
        ASSERT_TRUE(kept.renderer) << SDL_GetError();
        reference = SDL_CreateTexture(kept.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight);
        ASSERT_NE(reference, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (reference) SDL_DestroyTexture(reference);
        SceneRenderer::ForgetTextures();
        GameSandbox::Stop();
    }

    // The frame drawn whole, on the same renderer (so with the same pictures) into a texture
    // of its own, read back.
    std::vector<uint32_t> Whole() {
        std::vector<uint32_t> pixels(size_t(SceneRenderer::LogicalWidth) * SceneRenderer::LogicalHeight);
        SDL_SetRenderTarget(kept.renderer, reference);
        SDL_RenderSetLogicalSize(kept.renderer, SceneRenderer::LogicalWidth, SceneRenderer::LogicalHeight);
        SceneRenderer::Draw(kept.renderer);
        SDL_RenderReadPixels(kept.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             SceneRenderer::LogicalWidth * 4);
        SDL_SetRenderTarget(kept.renderer, nullptr);
        return pixels;
    }

    // The kept picture after this frame, against the frame drawn whole.
    double Mismatch() {
        SceneRenderer::DrawRetained(kept.renderer);
        return ShareDiffering(kept, Whole());
    }

    Canvas kept;
    SDL_Texture* reference = nullptr;
};

TEST_F(RetainedDrawing, AFrameRedrawnInPartsShowsWhatAWholeFrameShows) {
    SceneRenderer::DrawRetained(kept.renderer);
    struct Step {
        const char* what;
        std::function<void()> act;
        double seconds;
    };
    const Step steps[] = {
        {"at rest", [] {}, 1},
        {"the pet is tickled", [] { GameSandbox::Tap("pet"); }, 0.2},
        {"the pet jumps for joy", [] { PetBehaviour::Instance()->AnimRightAnswer(); }, 0.3},
        {"the chat topics open", [] { GameSandbox::Tap("barSocial"); }, 0.5},
        {"and close", [] { GameSandbox::Tap("barSocial"); }, 0.5},
        {"the pet moves away", [] { Engine::GameObject::Find("pet")->transform()->localPosition.x += 150; },
         0.1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        GameSandbox::Run(s.seconds);
        EXPECT_LT(Mismatch(), 0.002);
    }
}

TEST_F(RetainedDrawing, AtRestOnlyThePartsThatMoveAreDrawnAgain) {
    // Past the loading screen's fade and the room's greeting.
    GameSandbox::Run(4);
    // One renderer throughout, so the kept picture lives on from frame to frame.
    SceneRenderer::DrawRetained(kept.renderer);
    double most = 0;
    for (int i = 0; i < 60; ++i) {
        GameSandbox::Frames(1);
        SceneRenderer::DrawRetained(kept.renderer);
        most = std::max(most, SceneRenderer::Retained().redrawnArea);
    }
    const double screen = double(SceneRenderer::LogicalWidth) * SceneRenderer::LogicalHeight;
    // The breathing pet and what lies under it, not the room and the HUD.
    EXPECT_GT(most, 0);
    EXPECT_LT(most / screen, 0.2);
    // And what was kept is still the whole picture.
    EXPECT_LT(ShareDiffering(kept, Whole()), 0.002);
}

} // namespace
