/*
 * Switches a component on and off and passes its coroutine calls to the scheduler with itself as
 * owner. SetEnabled always records the wish, but runs callbacks only on an object active in the
 * hierarchy; otherwise GameObject::RefreshActive acts on the flag later. Disabling alone does not
 * stop routines, whereas the object going inactive does.
 */
#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return owner ? owner->name : none;
}

bool Component::isActiveAndEnabled() const { return live && !destroyed; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value || destroyed) return;
    isEnabled = value;
    if (!owner || !owner->activeInHierarchy()) return;
    if (value && !live) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Set before the callback, so code called from OnEnable already finds the component live
        // and may start routines.
        live = true;
        OnEnable();
        World::Instance().QueueStart(this);
    } else if (!value && live) {
        live = false;
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    // A routine cannot run on a component that is not live, as in the engine we replace.
    if (!live || destroyed) return {};
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& handle) {
    if (handle) RoutineScheduler::Instance().Stop(handle);
}

void Component::StopAllCoroutines() { RoutineScheduler::Instance().StopAll(this); }

} // namespace Engine
