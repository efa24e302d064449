#pragma once
#include "Scripts/Pet/StatusBar.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class Transform;
} // namespace Engine

// A need bar built in code the way the HUD template builds it: the bar, its fill, its frame
// with the pulse animator (object "frame<Name>") and the star (object "star<Name>").
struct NeedBarRig {
    explicit NeedBarRig(const std::string& name, StatusBar::Status type = StatusBar::Status::Social,
                        Engine::Transform* parent = nullptr);

    Engine::GameObject* object = nullptr;
    StatusBar* bar = nullptr;
    Engine::Image* slider = nullptr;
    Engine::Image* frame = nullptr;
    Engine::Animator* animFrame = nullptr;
    Engine::Animator* animStar = nullptr;
    std::shared_ptr<Engine::Sprite> low, med, high, normal, selected;
};
