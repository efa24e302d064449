#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldVisitor;
class Transform;
} // namespace Engine

// Turns a showcased object slowly about its up axis.
class ObjShowcase : public Engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    float speed = 30; // degrees per second
    Engine::Transform* myTr = nullptr;
};
