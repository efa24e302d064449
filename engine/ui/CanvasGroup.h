#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Fades and locks a subtree of UI as one: its alpha multiplies the colour of every
// widget below it; with interactable false nothing below it takes pointer input (a press
// there is swallowed, not passed to what lies beneath); with blocksRaycasts false the
// pointer does not see the subtree at all. Groups nest: alphas multiply and any group
// that locks wins, up to a group that ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;

    // What the groups on the object and its ancestors make of it.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

} // namespace Engine
