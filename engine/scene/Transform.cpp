/*
 * Keeps the transform tree and converts between local and world placement. World values are worked
 * out by walking up the parents on each call, so there is no cache to refresh when a local field
 * changes. A transform with a parent sits in that parent's children, and one without sits in the
 * World's root list; SetParent keeps the two in step.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// Turns counter-clockwise in the x-y plane and leaves z alone: (1, 0) by 90 degrees becomes (0,
// 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    double r = degrees * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Moving below itself or a descendant would close a loop, and the walks up the parents would
    // never end.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // Read before the parent changes, since all three depend on the old chain.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parentTransform) std::erase(parentTransform->children, this);
    else World::Instance().RemoveRoot(owner);
    parentTransform = newParent;
    if (parentTransform) parentTransform->children.push_back(this);
    else World::Instance().AddRoot(owner);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0 the world value is used as it is, to avoid dividing by zero.
        Vector3 ps = parentTransform ? parentTransform->lossyScale() : Vector3::One();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    owner->ParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parentTransform ? parentTransform->children : World::Instance().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) {
        World::Instance().MoveRoot(owner, index);
        return;
    }
    auto& list = parentTransform->children;
    std::erase(list, this);
    // The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp to bring the large index down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one name per slash and looks among direct children only. The first match that is not
// destroyed wins and there is no going back, so with two children named "A", "A/B" searches only
// the first. A missing part gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : at->children)
            if (c->owner->name == part && !c->owner->IsDestroyed()) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (auto* p = this; p; p = p->parentTransform)
        if (p == other) return true;
    return false;
}

// Multiplies axis by axis and leaves rotation out.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (auto* p = parentTransform; p; p = p->parentTransform)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// A plain sum that is not wrapped: 200 under 200 gives 400.
float Transform::rotation() const {
    float r = localRotation;
    for (auto* p = parentTransform; p; p = p->parentTransform) r += p->localRotation;
    return r;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = {local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    p = Rotate(p, localRotation) + localPosition;
    return parentTransform ? parentTransform->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the parents first, then position, rotation and scale. An axis
// with scale 0 cannot be undone and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
            localScale.z != 0 ? p.z / localScale.z : 0};
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parentTransform ? parentTransform->rotation() : 0.0f);
}

bool Transform::ContainsWorldPoint(Vector2 world) const {
    // In this transform's own frame the rectangle runs from -pivot*size to (1-pivot)*size.
    Vector3 p = InverseTransformPoint(Vector3(world));
    // With pivot 0.5 and width 100 the range is -50 to 50, edges included. Rotation and scale need
    // no handling here, as the point is already in local units.
    float left = -pivot.x * sizeDelta.x, bottom = -pivot.y * sizeDelta.y;
    return p.x >= left && p.x <= left + sizeDelta.x && p.y >= bottom && p.y <= bottom + sizeDelta.y;
}

} // namespace Engine
