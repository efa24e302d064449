/*
 * Keeps a pressed flag from pointer events and derives the tint of the target graphic from it in
 * each LateUpdate. The colour is worked out afresh instead of being pushed on change, so a canvas
 * group that locks the button shows without any notification. Pointer clicks go through Press,
 * which checks the state itself, so clicks and calls from code obey the same rule.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

ENGINE_COMPONENT(Button, "Button");

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("onClick", onClickBindings);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Game code flips interactable as a plain field; the tint catches up before drawing.
void Button::LateUpdate() {
    if (targetGraphic) targetGraphic->tint = CurrentTint();
}

void Button::OnDisable() {
    // Without this reset, a button disabled while held could come back in its pressed colour.
    pressed = false;
    if (targetGraphic) targetGraphic->tint = Color::White();
}

void Button::OnPointerDown(PointerEventData&) { pressed = true; }
void Button::OnPointerUp(PointerEventData&) { pressed = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    for (auto& binding : onClickBindings) binding();
    onClick.Invoke();
}

Color Button::CurrentTint() const {
    // Locked outranks held: a button locked during a press shows disabledColor although pressed
    // stays set.
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

} // namespace Engine
