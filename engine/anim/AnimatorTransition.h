#pragma once
#include "engine/anim/AnimatorCondition.h"
#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

// A way from one state (or, with no `from`, from any state) to another, taken when all
// its conditions hold and, with exitTime, once the current state's clip has played to its
// end. A transition from any state does not restart the state already playing unless a
// trigger asks for it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool exitTime = false;

    void Fields(FieldVisitor& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("exitTime", exitTime);
    }
};

} // namespace Engine
