/*
 * Registers the canvas component with its one content field and finds an object's outermost canvas
 * by walking up its parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

ENGINE_COMPONENT(Canvas, "Canvas");

void Canvas::Fields(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    // The walk goes on to the top after a match, so a higher canvas replaces a lower one.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

} // namespace Engine
