#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldVisitor;
class Transform;
} // namespace Engine

// Turns a showcased object slowly about its up axis. The scene is flat, so the turn shows as
// a picture card would look turning on a spindle: its width follows the cosine of the angle,
// and its back shows mirrored.
class ObjShowcase : public Engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    // Degrees turned about the up axis since the object was created.
    float Angle() const { return angle; }

    float speed = 30; // degrees per second
    Engine::Transform* myTr = nullptr;

private:
    float angle = 0;
    // The width the object has when facing the child, and the width last written, so that
    // a scale set by someone else (the balloon placing the object) becomes the new base.
    float baseScaleX = 1;
    float writtenScaleX = 1;
};
