#pragma once

namespace Engine {

class GameObject;

// The topmost object a raycaster found under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    // Place in the drawing order, larger is nearer the top; results of different
    // raycasters compare by it.
    int depth = -1;
    // False under a canvas group that takes no input: the object swallows the press and
    // nothing under the group hears it.
    bool interactable = true;

    explicit operator bool() const { return gameObject != nullptr; }
};

} // namespace Engine
