#pragma once
#include "engine/anim/AnimationPose.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

// One key of a state's clip: the pose at a time (seconds from the state's start). Fields
// left out keep the identity, so a key names only what it moves:
//   {"time": 0.2, "position": [0, 12], "scale": [1.1, 0.9]}
struct AnimationKeyframe {
    float time = 0;
    AnimationPose pose;

    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("position", pose.position);
        v.Field("rotation", pose.rotation);
        v.Field("scale", pose.scale);
        v.Field("color", pose.color);
    }
};

} // namespace Engine
