/*
 * Scales the object a little each frame and reverses direction at the size limit.
 */
#include "Scripts/Utils/LoadingObj.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <cmath>

ENGINE_COMPONENT(LoadingObj, "LoadingObj");

void LoadingObj::Fields(Engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("sizeLimitAbs", sizeLimitAbs);
}

void LoadingObj::Awake() {
    myTr = transform();
}

void LoadingObj::Update() {
    // Growth compounds: at speed 0.1 a 0.02 s frame multiplies the size by 1.002.
    const float factor = 1 + speed * Engine::Time::DeltaTime();
    Engine::Vector3 scale = myTr->localScale;
    scale.x *= factor;
    scale.y *= factor;
    scale.z = 1;
    myTr->localScale = scale;
    // Only x is tested, as y is multiplied by the same factor.
    if (std::abs(1 - scale.x) >= sizeLimitAbs) speed = -speed;
}
