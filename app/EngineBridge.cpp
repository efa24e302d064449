#include "app/EngineBridge.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace App {

void EngineBridge::Install() { Engine::SceneManager::Install(); }

void EngineBridge::ResetForStart() {}

bool EngineBridge::QuitRequested() { return false; }

void EngineBridge::PointerDown(Engine::Vector2) {}
void EngineBridge::PointerMove(Engine::Vector2) {}
void EngineBridge::PointerUp(Engine::Vector2) {}
void EngineBridge::KeyDown(const std::string&) {}
void EngineBridge::KeyUp(const std::string&) {}

bool EngineBridge::ScreenCentreOf(const std::string& name, Engine::Vector2& out) {
    auto* o = Engine::GameObject::Find(name);
    if (!o) return false;
    auto* t = o->transform();
    Engine::Vector3 centre = t->TransformPoint({(0.5f - t->pivot.x) * t->sizeDelta.x, (0.5f - t->pivot.y) * t->sizeDelta.y, 0});
    out = centre.XY();
    return true;
}

} // namespace App
