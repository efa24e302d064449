#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Placement of an object in its parent: position, rotation about the screen axis
// (degrees), scale, and for UI a rectangle size around a pivot. World units are the
// logical screen's points, origin bottom-left, y up.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}

    GameObject* gameObject() const { return owner; }
    Transform* parent() const { return parentTransform; }
    // Keeps the local placement unless worldPositionStays.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition;
    float localRotation = 0; // degrees, counter-clockwise
    Vector3 localScale = Vector3::One();
    Vector2 sizeDelta{0, 0};
    Vector2 pivot{0.5f, 0.5f};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    // World point from a local point of this transform.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The rectangle in world space (centre, half extents with scale), for UI and hits.
    bool ContainsWorldPoint(Vector2 world) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

} // namespace Engine
