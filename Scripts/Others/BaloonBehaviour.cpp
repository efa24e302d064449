/*
 * Registers the balloon with the scene system and exposes its animator and Show by name; Show
 * works by activating the balloon's own game object.
 */
#include "Scripts/Others/BaloonBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MethodTable.h"

ENGINE_COMPONENT(BaloonBehaviour, "BaloonBehaviour");

void BaloonBehaviour::Fields(Engine::FieldVisitor& v) {
    v.Field("anim", anim);
}

void BaloonBehaviour::Methods(Engine::MethodTable& m) {
    m.Method("Show", [this] { Show(); });
}

void BaloonBehaviour::Show() {
    gameObject()->SetActive(true);
}
