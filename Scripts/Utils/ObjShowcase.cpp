/*
 * Shows a flat object turning by rewriting its x scale each frame from an angle that grows with
 * time.
 */
#include "Scripts/Utils/ObjShowcase.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

ENGINE_COMPONENT(ObjShowcase, "ObjShowcase");

void ObjShowcase::Fields(Engine::FieldVisitor& v) {
    v.Field("speed", speed);
}

void ObjShowcase::Awake() {
    myTr = transform();
    baseScaleX = writtenScaleX = myTr->localScale.x;
}

void ObjShowcase::Update() {
    // A width that differs from the last one written came from outside and becomes the new base.
    if (myTr->localScale.x != writtenScaleX) baseScaleX = myTr->localScale.x;
    angle = std::fmod(angle + speed * Engine::Time::DeltaTime(), 360.0f);
    // With base 2, 60 degrees writes 1 and 120 degrees writes -1, the mirrored back.
    writtenScaleX = baseScaleX * std::cos(angle * std::numbers::pi_v<float> / 180.0f);
    myTr->localScale.x = writtenScaleX;
}
