#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldVisitor;
}

namespace Trevam::Utils {

// An object that removes itself a while after it appears: effects and hints that must not
// pile up in the scene.
class SpawnableObj : public Engine::Component {
public:
    // Screens wider than this (width over height, either way round) count as 16:9.
    static constexpr float WideAspect = 1.6f;

    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    // Tells the first animator among its children which screen shape to lay itself out for.
    void Init(float aspect);

    float delayToDestroy = 2;
};

} // namespace Trevam::Utils
