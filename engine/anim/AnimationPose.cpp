/*
 * Blends two poses field by field; degrees are blended as plain numbers, so halfway from 350 to 10
 * is 180.
 */
#include "engine/anim/AnimationPose.h"

namespace Engine {

AnimationPose AnimationPose::Lerp(const AnimationPose& a, const AnimationPose& b, float t) {
    AnimationPose p;
    p.position = a.position + (b.position - a.position) * t;
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scale = a.scale + (b.scale - a.scale) * t;
    p.color = Color::Lerp(a.color, b.color, t);
    return p;
}

} // namespace Engine
