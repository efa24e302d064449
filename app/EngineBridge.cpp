/*
 * Passes the host's requests on to the engine's static services and keeps no state of its own.
 * GameHost::Boot installs the services, resets them and only then loads a scene;
 * GameHost::Shutdown runs the same reset again.
 */
#include "app/EngineBridge.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace App {

// GameHost::Boot calls this on every start, a restart included, so each Install here has to bear
// being called again in one process.
void EngineBridge::Install() {
    Engine::Input::Install();
    // Before scene loads, so that a loaded scene's Awake sees survivors without their pose.
    Engine::Animator::Install();
    Engine::Tweens::Install();
    Engine::AudioSystem::Install();
    Engine::SceneManager::Install();
}

void EngineBridge::ResetForStart() {
    Engine::Input::Reset();
    Engine::EventSystem::Reset();
    Engine::Tweens::Reset();
    Engine::AudioSystem::Reset();
    Engine::AudioListener::Reset();
    Engine::Application::Reset();
    Engine::Screen::Reset();
}

bool EngineBridge::QuitRequested() { return Engine::Application::IsQuitting(); }

void EngineBridge::PointerDown(Engine::Vector2 screen) { Engine::Input::InjectPointerDown(screen); }
void EngineBridge::PointerMove(Engine::Vector2 screen) { Engine::Input::InjectPointerMove(screen); }
void EngineBridge::PointerUp(Engine::Vector2 screen) { Engine::Input::InjectPointerUp(screen); }

// A name that ParseKeyCode does not know injects nothing and reports nothing; the scenario parser
// therefore checks its key names beforehand.
void EngineBridge::KeyDown(const std::string& key) {
    if (auto code = Engine::ParseKeyCode(key)) Engine::Input::InjectKeyDown(*code);
}

void EngineBridge::KeyUp(const std::string& key) {
    if (auto code = Engine::ParseKeyCode(key)) Engine::Input::InjectKeyUp(*code);
}

// When no object is found, out keeps whatever the caller had in it, so read it only after a true
// result.
bool EngineBridge::ScreenCentreOf(const std::string& name, Engine::Vector2& out) {
    auto* o = Engine::GameObject::Find(name);
    if (!o) return false;
    // UI directly, world objects through the main camera.
    out = Engine::Camera::ScreenCentreOf(*o);
    return true;
}

} // namespace App
