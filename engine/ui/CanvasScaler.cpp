#include "engine/ui/CanvasScaler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

ENGINE_COMPONENT(CanvasScaler, "CanvasScaler");

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

} // namespace Engine
