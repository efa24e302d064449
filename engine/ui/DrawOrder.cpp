/*
 * Flattens the hierarchy into one painting order: a depth-first walk sorts objects into a world
 * list and one list per outermost canvas, and the lists are then joined, world first. Each object
 * hands its layer down to its children, so a canvas is looked for only while the walk is still in
 * the world, and a nested canvas opens no layer.
 */
#include "engine/ui/DrawOrder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {

struct CanvasLayer {
    Canvas* canvas;
    std::vector<DrawItem> items;
};

struct Collector {
    std::vector<DrawItem> world;
    std::vector<CanvasLayer> layers;

    // layer: index into layers for objects under a canvas, -1 in the world.
    void Visit(Transform* t, int layer) {
        GameObject* o = t->gameObject();
        // Returning here drops the whole subtree, not only this object.
        if (!o->activeInHierarchy() || o->IsDestroyed()) return;
        if (layer < 0)
            if (auto* c = o->GetComponent<Canvas>()) {
                layers.push_back({c, {}});
                layer = static_cast<int>(layers.size()) - 1;
            }
        if (layer < 0) world.push_back({o, nullptr});
        else layers[static_cast<size_t>(layer)].items.push_back({o, layers[static_cast<size_t>(layer)].canvas});
        for (auto* child : t->Children()) Visit(child, layer);
    }
};

} // namespace

std::vector<DrawItem> DrawOrder::Collect() {
    Collector c;
    for (auto* root : World::Instance().RootTransforms()) c.Visit(root, -1);
    // Layers were added in hierarchy order, which the stable sort keeps for ties: sorting orders
    // 1, 0, 1 come out as second, first, third.
    std::stable_sort(c.layers.begin(), c.layers.end(),
                     [](const CanvasLayer& a, const CanvasLayer& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    std::vector<DrawItem> out = std::move(c.world);
    for (auto& layer : c.layers) out.insert(out.end(), layer.items.begin(), layer.items.end());
    return out;
}

} // namespace Engine
