#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldVisitor;
class Transform;
} // namespace Engine

// The pulsing indicator on the loading screen: its size breathes in and out.
class LoadingObj : public Engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    Engine::Transform* myTr = nullptr;
    float speed = 0.1f;        // scale change per second; its sign flips at the limits
    float sizeLimitAbs = 0.2f; // how far the scale may stray from 1
};
