#pragma once

namespace Trevam::Utils {

// A widget that keeps its taps but lets a swipe begun on it go on to the SwipeController
// beneath: the kitchen's pet giggles at a tap, while a swipe across it still turns the row.
class ISwipeThrough {
public:
    virtual ~ISwipeThrough() = default;
    virtual bool LetsSwipesThrough() const = 0;
};

} // namespace Trevam::Utils
