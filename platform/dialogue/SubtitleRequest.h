#pragma once
#include "platform/dialogue/DialogueLine.h"

#include <functional>

namespace DialogueEngine {

// A line the running tree wants said. The tree waits until onContinue is called; only the
// first call for a request moves the tree on, so every listener may answer it safely.
struct SubtitleRequest : DialogueLine {
    std::function<void()> onContinue;
};

} // namespace DialogueEngine
