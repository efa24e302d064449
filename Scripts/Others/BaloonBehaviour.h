#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class FieldVisitor;
class MethodTable;
} // namespace Engine

// The speech balloon next to the pet; scene content can make it show itself.
class BaloonBehaviour : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    void Show();

    Engine::Animator* anim = nullptr;
};
