/*
 * Passes the PNG path, the error string and the shutdown straight to the SDL scene renderer.
 */
#include "app/Screenshot.h"

#include "engine/backends/sdl/SceneRenderer.h"

namespace App {

bool Screenshot::Write(const std::filesystem::path& png, std::string& error) {
    return Engine::Sdl::SceneRenderer::WritePng(png, error);
}

void Screenshot::Shutdown() { Engine::Sdl::SceneRenderer::Shutdown(); }

} // namespace App
