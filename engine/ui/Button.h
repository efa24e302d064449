#pragma once
#include "engine/core/Event.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <vector>

namespace Engine {

class Graphic;

// A tappable widget. A click calls the methods content bound to it, then the listeners
// code added; it plays nothing itself. A button that is not interactable, or that sits
// under a canvas group that is not, takes no click, and the click goes nowhere else.
// It shows its state by tinting its target graphic (the first graphic on its object
// unless content names another).
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    // Content bindings, written "onClick" in content.
    std::vector<MethodBinding> onClickBindings;
    Event<> onClick;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    // What a tap does, for callers that press the button in code.
    void Press();
    Color CurrentTint() const;

private:
    bool pressed = false;
};

} // namespace Engine
