#pragma once
#include "engine/anim/AnimationKeyframe.h"
#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

// A named state of an animator and the clip it plays: poses between keys are interpolated
// linearly; before the first key the first pose holds, after the last the last pose holds
// (a one-shot stays on its last pose until a transition leaves). A state with no keys
// shows the object as it is.
struct AnimatorState {
    std::string name;
    bool loop = false;
    std::vector<AnimationKeyframe> keys;

    // The time of the last key.
    double Length() const;
    AnimationPose Sample(double time) const;

    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("loop", loop);
        v.Field("keys", keys);
    }
};

} // namespace Engine
