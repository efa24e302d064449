/*
 * Scans the collected draw order from its end and stops at the first item that passes both tests.
 */
#include "engine/ui/TopmostHit.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

RaycastResult TopmostHit::Find(const std::function<bool(const DrawItem&)>& holdsPoint) {
    auto order = DrawOrder::Collect();
    // The signed index lets the loop run zero times on an empty order.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        const DrawItem& item = order[static_cast<size_t>(i)];
        if (!holdsPoint(item) || !CanvasGroup::BlocksRaycastsAt(item.object)) continue;
        return {item.object, i, CanvasGroup::InteractableAt(item.object)};
    }
    return {};
}

} // namespace Engine
