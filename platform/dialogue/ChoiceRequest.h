#pragma once
#include "platform/dialogue/ChoiceOption.h"
#include "platform/dialogue/DialogueLine.h"

#include <functional>
#include <vector>

namespace DialogueEngine {

// A choice the running tree waits on. Only the first valid onSelect for a request moves
// the tree; later ones (a second listener, a late timer) are ignored.
struct ChoiceRequest {
    // The line that asked the question: the choice's own line, or else the line said
    // just before it in this run (empty when there was none).
    DialogueLine statement;
    // At least one option, in the order the tree gives them.
    std::vector<ChoiceOption> options;
    // Seconds a presenter may give the child before it takes the last option; 0 or less: no limit.
    float timeLimit = 0.0f;
    // Keep the statement on screen above the options.
    bool showLastLine = false;
    std::function<void(int)> onSelect;
};

} // namespace DialogueEngine
