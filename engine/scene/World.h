#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {

class GameObject;
class Component;
class Transform;

// Owns every object and runs the frame: start-ups, fixed steps, updates, routines,
// late updates, then the deferred destructions.
class World {
public:
    static World& Instance();

    enum class Phase { FrameStart, AfterUpdate, EndOfFrame };
    // Engine services hook into the frame here (scene loads, tweens, audio time).
    void AddSystem(Phase phase, std::function<void()> system);

    // One frame of deltaNanos.
    void Frame(int64_t deltaNanos);
    // Tells every live component that the application gained or lost focus.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return focused; }
    // Tells every live component that the application quits.
    void NotifyQuit();

    // Destroys every object, survivors included, and forgets every routine: the state of
    // a process that has just started. Systems stay.
    void Clear();
    // Heard after Clear: plain services that outlive objects (registries, the audio
    // manager) put themselves back to a fresh start here.
    static inline Event<> Cleared;

    const std::vector<Transform*>& RootTransforms() const { return roots; }
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const;
    int currentSceneHandle = 1;

    // Used by GameObject, Transform and Component.
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void MoveRoot(GameObject* object, int index);
    void RegisterComponent(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Destroys now (scene unloads run this at the load point).
    void DestroyPending();
    // Frees an object that never had a callback (a build that failed half-way).
    void Discard(GameObject* object);
    bool IsAlive(const GameObject* object) const;
    bool InFrame() const { return inFrame; }

private:
    void RunStarts();
    static void RunSystems(const std::vector<std::function<void()>>& systems);
    void FreeObject(GameObject* object);
    template <typename F> void ForLive(bool Component::*uses, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::unordered_set<const GameObject*> alive;
    std::vector<Component*> components; // in creation order; null once freed
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingDestroy;
    std::vector<Component*> pendingDestroyComponents;
    std::vector<std::function<void()>> frameStart, afterUpdate, endOfFrame;
    int64_t fixedAccumulator = 0;
    bool focused = true;
    bool inFrame = false;
};

} // namespace Engine
