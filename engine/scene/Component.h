#pragma once
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class FieldVisitor;
class MethodTable;

// Behaviour attached to an object. The engine calls, in this order: Awake and OnEnable
// when the component becomes live (enabled on an active object), Start before its first
// Update, then each frame FixedUpdate (per fixed step), Update, routines, LateUpdate.
class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components use none of the three: the world stops calling one once a component is
    // seen to have kept the empty default (an override never reaches these bodies).
    virtual void FixedUpdate() { usesFixedUpdate = false; }
    virtual void Update() { usesUpdate = false; }
    virtual void LateUpdate() { usesLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // The fields content may set, by name (see FieldVisitor).
    virtual void Fields(FieldVisitor& /*fields*/) {}
    // Methods content may bind to, for example a button's click.
    virtual void Methods(MethodTable& /*methods*/) {}

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false; // OnEnable has run without a matching OnDisable
    bool destroyed = false;
    bool startQueued = false;
    bool usesFixedUpdate = true, usesUpdate = true, usesLateUpdate = true;
};

} // namespace Engine

// Component templates that reach the object are defined with GameObject.
#include "engine/scene/GameObject.h"
