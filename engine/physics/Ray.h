/*
 * A start point and a direction; GetPoint's distance is a true length only while direction has
 * unit length.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1}; // unit length
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
