#pragma once
#include <vector>

namespace Engine {

class Canvas;
class GameObject;

// One active object in the order the screen is painted.
struct DrawItem {
    GameObject* object;
    // The outermost canvas above the object (or on it); null for a world object.
    Canvas* canvas;
};

// The order in which objects are painted, bottom first: the world objects in hierarchy
// order (roots in order, each depth-first, a later sibling over an earlier one), then
// each canvas's subtree, canvases by sortingOrder and, at equal order, by hierarchy. The
// drawing, the pointer routing and the 2D physics query all follow it, so what looks
// topmost is what a tap reaches.
class DrawOrder {
public:
    static std::vector<DrawItem> Collect();
};

} // namespace Engine
