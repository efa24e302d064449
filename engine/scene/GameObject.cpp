/*
 * Creates objects, links them into the hierarchy and turns changes of activity into component
 * callbacks. isActive is the object's own wish, while activeHier is the derived result that also
 * needs an active parent and no loading or destroyed flag. SetActive and ParentChanged both go
 * through RefreshActive, which works from parent to child because each child reads its parent's
 * activeHier. Attach gives a component added to an already active object the same Awake, OnEnable
 * and queued Start.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : name(std::move(name)), xform(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto& world = World::Instance();
    GameObject* object = world.Adopt(std::make_unique<GameObject>(name));
    object->sceneHandle = world.currentSceneHandle;
    if (parent) {
        object->xform.parentTransform = parent;
        parent->children.push_back(&object->xform);
        object->sceneHandle = parent->gameObject()->sceneHandle;
        object->dontDestroy = parent->gameObject()->dontDestroy;
    } else {
        world.AddRoot(object);
    }
    // Set directly instead of through RefreshActive: a new object has no components to notify and
    // no children to update.
    object->activeHier = object->isActive && (!parent || parent->gameObject()->activeHier) && !object->loading;
    return object;
}

GameObject* GameObject::CreateLoading(const std::string& name, Transform* parent) {
    auto& world = World::Instance();
    GameObject* object = world.Adopt(std::make_unique<GameObject>(name));
    // While this is set RefreshActive computes inactive, so Attach only stores and registers
    // components. Their callbacks come from a refresh made after the flag is cleared.
    object->loading = true;
    object->sceneHandle = world.currentSceneHandle;
    if (parent) {
        object->xform.parentTransform = parent;
        parent->children.push_back(&object->xform);
        object->sceneHandle = parent->gameObject()->sceneHandle;
        object->dontDestroy = parent->gameObject()->dontDestroy;
    } else {
        world.AddRoot(object);
    }
    object->activeHier = false;
    return object;
}

GameObject* GameObject::Instantiate(const Template& source, Transform* parent) {
    try {
        return ObjectBuilder::Instantiate(source, parent);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

GameObject* GameObject::Instantiate(GameObject* original, Transform* parent) {
    try {
        return ObjectBuilder::Clone(original, parent);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

namespace {
GameObject* FindIn(Transform* t, const std::string& name) {
    GameObject* o = t->gameObject();
    // An inactive object hides its whole subtree, so the search stops here. The object itself is
    // tested before its children, so a parent wins over a descendant of the same name.
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name == name) return o;
    for (auto* c : t->Children())
        if (auto* found = FindIn(c, name)) return found;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(const std::string& name) {
    for (auto* root : World::Instance().RootTransforms())
        if (auto* found = FindIn(root, name)) return found;
    return nullptr;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Instance().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Instance().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root object can survive on its own; a child survives with its root.
    Transform* root = object->transform();
    while (root->parent()) root = root->parent();
    // Flags the whole tree as it stands now; objects put under it later take the flag in Create,
    // CreateLoading or ParentChanged.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        t->gameObject()->dontDestroy = true;
        for (auto* c : t->Children()) stack.push_back(c);
    }
}

bool GameObject::survivesSceneLoad() const { return dontDestroy; }

std::string GameObject::Path() const {
    std::string path = name;
    // Builds from the leaf upwards: "btnCancel", then "Footer/btnCancel", then
    // "Canvas/Footer/btnCancel".
    for (auto* p = xform.parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before Awake, which may already ask for its object, transform or
    // sibling components.
    raw->owner = this;
    components.push_back(std::move(component));
    World::Instance().RegisterComponent(raw);
    if (activeHier && raw->isEnabled) {
        raw->awoken = true;
        raw->Awake();
        // Awake may have destroyed or disabled the component, deactivated the object, or already
        // made the component live through SetEnabled, so everything is tested again to keep
        // OnEnable from running wrongly or twice.
        if (!raw->destroyed && raw->isEnabled && activeHier && !raw->live) {
            raw->live = true;
            raw->OnEnable();
        }
        if (raw->live) World::Instance().QueueStart(raw);
    } else if (activeHier && !raw->awoken) {
        // Awake runs for a disabled component too once its object is active.
        raw->awoken = true;
        raw->Awake();
    }
    return raw;
}

void GameObject::SetActive(bool value) {
    if (destroyed) return;
    if (isActive == value) return;
    isActive = value;
    // Under an inactive parent this changes nothing and no component callback runs, yet
    // ActiveChanged still fires because the object's own flag did change.
    RefreshActive();
    SceneEvents::ActiveChanged.Invoke(this, value);
}

void GameObject::ParentChanged() {
    if (auto* p = xform.parent()) {
        sceneHandle = p->gameObject()->sceneHandle;
        // The flag is only ever switched on here: an object moved from a surviving parent to an
        // ordinary one keeps it.
        if (p->gameObject()->dontDestroy) dontDestroy = true;
    }
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = xform.parent();
    bool now = !destroyed && !loading && isActive && (!p || p->gameObject()->activeHier);
    if (now == activeHier) {
        // Children may still differ after a loader finishes.
        if (now)
            for (auto* c : xform.Children()) c->gameObject()->RefreshActive();
        return;
    }
    // Stored before any callback, so that components added by an Awake below are treated by Attach
    // as belonging to an active object.
    activeHier = now;
    if (now) {
        // Goes by index because Awake or OnEnable may add components and make the vector grow. The
        // loop reaches the new ones too, but their awoken and live flags keep callbacks from
        // repeating.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (c->isEnabled && activeHier && !c->live && !c->destroyed) {
                c->live = true;
                c->OnEnable();
                World::Instance().QueueStart(c);
            }
        }
    } else {
        for (auto& c : components) {
            if (c->live) {
                c->live = false;
                c->OnDisable();
            }
            // An object that goes inactive ends its routines.
            c->StopAllCoroutines();
        }
    }
    // Walks a copy, since callbacks in the children may reparent objects and change the real list.
    for (auto* c : std::vector<Transform*>(xform.Children())) c->gameObject()->RefreshActive();
}

} // namespace Engine
