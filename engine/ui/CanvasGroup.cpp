#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <typeinfo>

namespace Engine {

ENGINE_COMPONENT(CanvasGroup, "CanvasGroup");

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Calls f on every enabled group that applies to the object, nearest first.
template <typename F> void ForGroups(const GameObject* object, F&& f) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->Components()) {
            // Every button asks this of all its parents on every frame: one comparison of the
            // exact type (the class is final) costs far less than a failed dynamic_cast.
            if (typeid(*c) != typeid(CanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool yes = true;
    ForGroups(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool yes = true;
    ForGroups(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

} // namespace Engine
