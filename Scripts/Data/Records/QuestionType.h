#pragma once
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <cstdint>

namespace Zandor::Data {

// How a chat-quiz question is staged around its spoken line.
enum class QuestionType : int32_t {
    Standard = 0,      // ask, then listen
    ShowObjBefore = 1, // show the object in full, then ask
    ShowObjAfter = 2,  // ask, let the pet listen to a sound, then listen
    ShowObjShadow = 3, // show the object as a silhouette, then ask; reveal it after the answer
};

} // namespace Zandor::Data

template <> struct Engine::EnumNames<Zandor::Data::QuestionType> {
    static constexpr const char* what = "question type";
    static constexpr std::array names{"Standard", "ShowObjBefore", "ShowObjAfter", "ShowObjShadow"};
};
