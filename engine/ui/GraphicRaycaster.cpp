/*
 * Registers a raycaster with the event system during static initialisation and answers a query by
 * converting the screen point to logical points and giving TopmostHit a test for one object. The
 * test passes as soon as one graphic on the object is active, wants rays and holds the point.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TopmostHit.h"

namespace Engine {

namespace {
const bool registered = EventSystem::AddRaycaster(std::make_unique<GraphicRaycaster>());
}

RaycastResult GraphicRaycaster::Raycast(Vector2 screenPixels) {
    (void)registered;
    Vector2 point = Screen::PixelsToLogical(screenPixels);
    // The bars beside the logical screen show no UI, even of a canvas scaled past its edges.
    if (point.x < 0 || point.y < 0 || point.x > Screen::LogicalWidth || point.y > Screen::LogicalHeight) return {};
    return TopmostHit::Find([&](const DrawItem& item) {
        // World objects have a null canvas and are refused here. Under nested canvases only the
        // outermost one's enabled flag is looked at.
        if (!item.canvas || !item.canvas->enabled()) return false;
        for (auto& c : item.object->Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(point)) return true;
        }
        return false;
    });
}

} // namespace Engine
