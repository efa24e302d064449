#pragma once
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <string>

namespace Engine {

enum class AnimatorParameterType { Bool, Int, Trigger };

template <> struct EnumNames<AnimatorParameterType> {
    static constexpr std::array names{"Bool", "Int", "Trigger"};
};

// A parameter an animator's content declares, with its kind and starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;

    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultBool", defaultBool);
        v.Field("defaultInt", defaultInt);
    }
};

} // namespace Engine
