/*
 * Answers point queries by walking the draw order backwards and testing the active colliders on
 * each object. Both queries share that walk and differ in what their callback returns: false stops
 * at the first hit, true goes on to gather the rest.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawOrder.h"

namespace Engine {

namespace {
// Calls f with every live collider holding the point, topmost first, until f says stop.
template <typename F> void ForEachHit(Vector2 world, F&& keepGoing) {
    auto order = DrawOrder::Collect();
    // Colliders on the same object are tried in component order, so the earlier one wins among
    // them.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto& c : it->object->Components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get()))
                if (collider->isActiveAndEnabled() && collider->OverlapPoint(world) && !keepGoing(collider)) return;
}
} // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    Collider2D* found = nullptr;
    ForEachHit(world, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> out;
    ForEachHit(world, [&](Collider2D* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

// Only the origin's x and y matter, which holds for rays that run along z, as a camera's do.
Collider2D* Physics2D::GetRayIntersection(const Ray& ray) { return OverlapPoint(ray.origin.XY()); }

} // namespace Engine
