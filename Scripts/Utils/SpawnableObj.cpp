/*
 * Counts a lifetime down and destroys the whole game object when it runs out; Init separately
 * picks the animator's layout.
 */
#include "Scripts/Utils/SpawnableObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

using Trevam::Utils::SpawnableObj;
ENGINE_COMPONENT(SpawnableObj, "SpawnableObj");

namespace Trevam::Utils {

void SpawnableObj::Fields(Engine::FieldVisitor& v) {
    v.Field("delayToDestroy", delayToDestroy);
}

void SpawnableObj::Update() {
    delayToDestroy -= Engine::Time::DeltaTime();
    if (delayToDestroy <= 0) Engine::GameObject::Destroy(gameObject());
}

void SpawnableObj::Init(float aspect) {
    auto* animator = GetComponentInChildren<Engine::Animator>();
    if (!animator) return;
    // 16:9 is about 1.78 and passes the 1.6 limit, 4:3 is about 1.33 and does not. Only the chosen
    // flag is set; the other is left as it was.
    animator->SetBool(aspect > WideAspect ? "16:9" : "4:3", true);
}

} // namespace Trevam::Utils
