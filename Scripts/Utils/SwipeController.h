#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class FieldVisitor;
}

namespace Trevam::Utils {

enum class SwipeType : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};

// Turns each press and release of the primary pointer into one gesture: a quick stroke
// left, right, up or down, or None for a tap and for a stroke too short or too slow to
// count as a swipe. Distances are shares of the screen, so a gesture means the same on a
// phone and on a tablet.
class SwipeController : public Engine::Component {
public:
    // A stroke shorter than this share of the screen width and of its height is a tap.
    static constexpr float minDisplacement = 0.1f;
    // Screen shares per second a stroke must beat to be a swipe rather than a slow drag.
    static constexpr float minSpeed = 0.7f;

    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    // displacement in pixels, deltaTime in seconds.
    SwipeType GetSwipeType(Engine::Vector3 displacement, float deltaTime) const;
    bool IsTouchDown() const;
    bool IsTouchUp() const;
    Engine::Vector3 GetTouchPos() const;

    Engine::Vector3 touchStartPos;
    float touchStartTime = 0;
    bool isTouching = false;
    // Raised once for every release of a press this controller recorded, None included; a
    // press begun on a widget that lets swipes through is recorded for its swipe alone.
    Engine::Event<SwipeType> onSwipe;
    // A press that lands on a button, a need bar or another widget that takes the pointer
    // belongs to that widget: tapping the cancel button must not also feed the pet.
    bool ignorePressOnWidgets = true;
    // The press in progress began on a widget that keeps its taps (ISwipeThrough).
    bool pressOnSwipeThrough = false;
};

} // namespace Trevam::Utils
