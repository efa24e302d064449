/*
 * Looks up the nearest canvas scaler once at start and makes it match height when the screen's
 * shape calls for it, leaving it alone otherwise.
 */
#include "Classes/AjustaCanvas.h"

#include "Classes/QOV.h"
#include "engine/app/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

ENGINE_COMPONENT(AjustaCanvas, "AjustaCanvas");

void AjustaCanvas::Fields(Engine::FieldVisitor& v) { v.Field("layout", layout); }

void AjustaCanvas::Start() {
    auto* parent = transform()->parent();
    // The parent's search goes first; the one from this object also serves an object without a
    // parent.
    auto* scaler = parent ? parent->gameObject()->GetComponentInParent<Engine::CanvasScaler>() : nullptr;
    if (!scaler) scaler = gameObject()->GetComponentInParent<Engine::CanvasScaler>();
    if (!scaler) return;
    if (layout == Layout::Vertical) {
        std::string label = QOV_Class::QOV::RetornaRatioScreen();
        if (label == "4:3" || label == "5:3") scaler->matchWidthOrHeight = 1.0f;
    } else if (Engine::Screen::Width() >= 2 * Engine::Screen::Height()) {
        // 2400x1080 qualifies, since 2400 >= 2160; 1920x1080 does not.
        scaler->matchWidthOrHeight = 1.0f;
    }
}
