#pragma once
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <string>

namespace Engine {

// True: a bool is true, or a trigger is set (the default, so a trigger condition reads
// {"parameter": "Hello"}). False: a bool is false. The others compare an integer.
enum class AnimatorConditionMode { True, False, Equals, NotEquals, Greater, Less };

template <> struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array names{"True", "False", "Equals", "NotEquals", "Greater", "Less"};
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    int value = 0;

    void Fields(FieldVisitor& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("value", value);
    }
};

} // namespace Engine
