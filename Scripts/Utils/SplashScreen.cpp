#include "Scripts/Utils/SplashScreen.h"

#include "engine/app/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

ENGINE_COMPONENT(SplashScreen, "SplashScreen");

namespace {
// Plenty for a game of taps and speech, and it spares a phone's battery.
constexpr int TargetFrameRate = 30;
} // namespace

void SplashScreen::Start() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    Engine::SceneManager::LoadScene(MainScene);
}
