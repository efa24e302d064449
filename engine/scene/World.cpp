/*
 * Owns the game objects and drives each frame: main-thread work, systems, starts, fixed steps,
 * updates, routines, late updates, and deletion last. Destroying takes two steps: QueueDestroy
 * marks things and silences them at once, and DestroyPending frees them at the end of the frame.
 * Freed components leave null slots in the component list, so walks by index stay valid while
 * callbacks create and destroy objects.
 */
#include "engine/scene/World.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

World& World::Instance() {
    static World world;
    return world;
}

void World::AddSystem(Phase phase, std::function<void()> system) {
    (phase == Phase::FrameStart ? frameStart : phase == Phase::AfterUpdate ? afterUpdate : endOfFrame)
        .push_back(std::move(system));
}

// The count is taken once, so components added during the walk wait for the next one. The flags
// are tested just before each call, because an earlier callback may have disabled or destroyed a
// later component.
template <typename F> void World::ForLive(bool Component::*uses, F&& f) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && c->*uses && c->live && c->started && !c->destroyed) f(c);
    }
}

void World::RunSystems(const std::vector<std::function<void()>>& systems) {
    // By index: a system may install another while the list is walked.
    for (size_t i = 0; i < systems.size(); ++i) {
        // Copied, because adding a system can reallocate the list while this one is running.
        auto system = systems[i];
        system();
    }
}

void World::RunStarts() {
    // Starts queued while starting (a Start that creates objects) run in the same pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        // Freed components were replaced by null.
        if (!c) continue;
        if (c->destroyed || c->started) continue;
        if (!c->live) {
            c->startQueued = false; // queued again when it becomes live
            continue;
        }
        // Set before the call, so that QueueStart ignores this component if Start causes it to be
        // queued again.
        c->started = true;
        c->startQueued = false;
        c->Start();
    }
    pendingStart.clear();
}

void World::Frame(int64_t deltaNanos) {
    inFrame = true;
    Time::BeginFrame(deltaNanos);
    MainThread::Drain();
    RunSystems(frameStart);
    RunStarts();

    fixedAccumulator += deltaNanos;
    // Runs as many whole steps as the saved time covers and keeps the rest. With a step of 20 and
    // 50 saved, two steps run and 10 stays for the next frame.
    while (fixedAccumulator >= Time::FixedStepNanos) {
        fixedAccumulator -= Time::FixedStepNanos;
        Time::SetInFixedStep(true);
        ForLive(&Component::usesFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        Time::SetInFixedStep(false);
    }

    // Components created during the fixed steps get their Start before the first Update.
    RunStarts();
    ForLive(&Component::usesUpdate, [](Component* c) { c->Update(); });
    RunSystems(afterUpdate);
    RoutineScheduler::Instance().ResumeAll();
    ForLive(&Component::usesLateUpdate, [](Component* c) { c->LateUpdate(); });
    RunSystems(endOfFrame);
    DestroyPending();
    inFrame = false;
}

void World::SetFocus(bool hasFocus) {
    focused = hasFocus;
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        // Does not ask for started, so a live component can hear about focus before its Start has
        // run.
        if (c && c->live && !c->destroyed) c->OnApplicationFocus(hasFocus);
    }
}

void World::NotifyQuit() {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        // Tests awoken and not live, so disabled components are told as well.
        if (c && c->awoken && !c->destroyed) c->OnApplicationQuit();
    }
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // Kept beside the owning list so that IsAlive can look up a pointer without reading through
    // it.
    alive.insert(raw);
    objects.push_back(std::move(object));
    return raw;
}

void World::AddRoot(GameObject* object) {
    if (std::find(roots.begin(), roots.end(), object->transform()) == roots.end()) roots.push_back(object->transform());
}

void World::RemoveRoot(GameObject* object) { std::erase(roots, object->transform()); }

void World::MoveRoot(GameObject* object, int index) {
    std::erase(roots, object->transform());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, object->transform());
}

// Returns a copy without the destroyed roots, so callers can change the root list while walking
// the result.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto* t : roots)
        if (!t->gameObject()->IsDestroyed()) out.push_back(t->gameObject());
    return out;
}

size_t World::ObjectCount() const { return objects.size(); }

void World::RegisterComponent(Component* component) { components.push_back(component); }

// The two flags keep a component from being queued twice or started again.
void World::QueueStart(Component* component) {
    if (component->startQueued || component->started) return;
    component->startQueued = true;
    pendingStart.push_back(component);
}

void World::QueueDestroy(GameObject* object) {
    if (object->destroyed) return;
    // Everything below goes with it; callbacks stop at once.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed = true;
        for (auto& c : o->components) {
            if (c->live) {
                // Cleared before the callback, so code called from OnDisable already sees the
                // component as off.
                c->live = false;
                c->OnDisable();
            }
            RoutineScheduler::Instance().StopAll(c.get());
        }
        o->activeHier = false;
        for (auto* child : o->xform.Children()) stack.push_back(child->gameObject());
    }
    // Only the top object is queued, since FreeObject takes the children with it.
    pendingDestroy.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->destroyed) return;
    if (component->live) {
        component->live = false;
        component->OnDisable();
    }
    RoutineScheduler::Instance().StopAll(component);
    component->destroyed = true;
    pendingDestroyComponents.push_back(component);
}

void World::FreeObject(GameObject* object) {
    // Walks a copy, because each child removes itself from this list as it is freed. Children
    // therefore get OnDestroy before their parent.
    for (auto* child : std::vector<Transform*>(object->xform.Children())) FreeObject(child->gameObject());
    for (auto& c : object->components) {
        // A component that never woke gets no OnDestroy.
        if (c->awoken) c->OnDestroy();
        RoutineScheduler::Instance().StopAll(c.get());
        std::replace(components.begin(), components.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(pendingStart.begin(), pendingStart.end(), c.get(), static_cast<Component*>(nullptr));
    }
    if (auto* parent = object->xform.parent()) std::erase(parent->children, &object->xform);
    else RemoveRoot(object);
    object->xform.parentTransform = nullptr;
    object->xform.children.clear();
    alive.erase(object);
    auto it = std::find_if(objects.begin(), objects.end(), [object](auto& p) { return p.get() == object; });
    // This deletes the object and the components it owns; the pointer must not be used afterwards.
    if (it != objects.end()) objects.erase(it);
}

void World::Discard(GameObject* object) {
    if (!IsAlive(object)) return;
    // Makes FreeObject skip OnDestroy for objects that are thrown away before their first
    // callback.
    for (auto& c : object->components) c->awoken = false;
    for (auto* child : object->xform.Children())
        for (auto& c : child->gameObject()->components) c->awoken = false;
    FreeObject(object);
}

bool World::IsAlive(const GameObject* object) const { return object && alive.count(object) > 0; }

void World::DestroyPending() {
    // OnDestroy may queue more, so this repeats until both lists stay empty. Each round moves the
    // lists out first, so new entries go into the next round.
    while (!pendingDestroy.empty() || !pendingDestroyComponents.empty()) {
        auto comps = std::move(pendingDestroyComponents);
        pendingDestroyComponents.clear();
        for (auto* c : comps) {
            GameObject* o = c->owner;
            if (!o) continue;
            // If the owner is queued too, FreeObject handles the component along with it.
            bool alreadyGone = std::find(pendingDestroy.begin(), pendingDestroy.end(), o) != pendingDestroy.end();
            if (alreadyGone) continue;
            if (c->awoken) c->OnDestroy();
            std::replace(components.begin(), components.end(), c, static_cast<Component*>(nullptr));
            std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
            std::erase_if(o->components, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto* o : objs) {
            // Children destroyed with their parent are freed by it.
            if (IsAlive(o)) FreeObject(o);
        }
    }
    // The null slots are removed only here, after the frame's walks are over.
    std::erase(components, nullptr);
}

void World::Clear() {
    // Goes through the normal destroy path so that OnDisable and OnDestroy still run. The roots
    // are copied because those callbacks may change the list.
    for (auto* t : std::vector<Transform*>(roots)) QueueDestroy(t->gameObject());
    DestroyPending();
    objects.clear();
    alive.clear();
    roots.clear();
    components.clear();
    pendingStart.clear();
    RoutineScheduler::Instance().Clear();
    fixedAccumulator = 0;
    focused = true;
    // Raised last, when listeners find the world already empty. Systems added earlier stay in
    // place.
    Cleared.Invoke();
}

} // namespace Engine
