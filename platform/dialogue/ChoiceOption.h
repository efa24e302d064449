#pragma once
#include <cstdint>
#include <string>

namespace DialogueEngine {

// One answer of a choice as listeners see it; index is its 0-based position.
struct ChoiceOption {
    std::string text;
    int32_t index = 0;
};

} // namespace DialogueEngine
