#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A named object in the scene: a transform, components, an active flag. Objects are
// owned by the World; Destroy takes effect at the end of the frame.
struct BuildSource;

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object at the root of the current scene, or under parent.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // A copy of a template (a GameObject made from content counts as one too). Logs the
    // error and returns null when the content is unusable.
    static GameObject* Instantiate(const class Template& source, Transform* parent = nullptr);
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    // The first active object with this name, in hierarchy order.
    static GameObject* Find(const std::string& name);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

    std::string name;
    // Kept out of the scene hierarchy's listing (the audio manager's own objects).
    bool hideInHierarchy = false;

    Transform* transform() { return &xform; }
    const Transform* transform() const { return &xform; }
    bool activeSelf() const { return isActive; }
    bool activeInHierarchy() const { return activeHier; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }
    bool survivesSceneLoad() const;
    // Path from the root, for messages: "Canvas/Footer/btnCancel".
    std::string Path() const;

    template <typename T> T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T> T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeHier) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : xform.Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (auto* t = &xform; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ObjectBuilder;
    friend class JsonFieldReader;
    friend class SceneManager;
    static GameObject* CreateLoading(const std::string& name, Transform* parent);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeHier) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : xform.Children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    Component* Attach(std::unique_ptr<Component> component);
    void ParentChanged();
    void RefreshActive();

    Transform xform;
    std::vector<std::unique_ptr<Component>> components;
    bool isActive = true;
    bool activeHier = false;
    bool destroyed = false;
    bool dontDestroy = false;
    bool loading = false; // being built by a loader: no callbacks until it is finished
    int sceneHandle = 0;
    std::shared_ptr<BuildSource> buildSource;
};

} // namespace Engine

namespace Engine {
template <typename T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
} // namespace Engine
