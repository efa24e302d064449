#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

// What an animation adds to an object for drawing: an offset from where the object is,
// a turn, a stretch and a tint. The identity pose changes nothing.
struct AnimationPose {
    Vector2 position{0, 0};       // added to the local position
    float rotation = 0;           // degrees, added to the local rotation
    Vector2 scale{1, 1};          // multiplies the local scale in x and y
    Color color = Color::White(); // multiplies the image colour, channel by channel

    static AnimationPose Lerp(const AnimationPose& a, const AnimationPose& b, float t);
};

} // namespace Engine
