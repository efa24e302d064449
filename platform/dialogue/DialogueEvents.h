#pragma once
#include "engine/core/Event.h"
#include "platform/dialogue/ChoiceRequest.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/SubtitleRequest.h"

#include <memory>

namespace DialogueEngine {

// One handler list each for the whole process: every listener hears every tree, whichever
// runner plays it. Constant-initialised where the library allows (see Event.h), so a listener
// may subscribe from any static object.
inline ZANDOR_CONSTINIT_EVENT Engine::Event<std::shared_ptr<DialogueTree>> DialogueStarted;
inline ZANDOR_CONSTINIT_EVENT Engine::Event<std::shared_ptr<DialogueTree>> DialoguePaused;
// Also raised when a runner's Stop ends the tree.
inline ZANDOR_CONSTINIT_EVENT Engine::Event<std::shared_ptr<DialogueTree>> DialogueFinished;
inline ZANDOR_CONSTINIT_EVENT Engine::Event<const SubtitleRequest&> SubtitlesRequested;
inline ZANDOR_CONSTINIT_EVENT Engine::Event<const ChoiceRequest&> ChoiceRequested;

} // namespace DialogueEngine
