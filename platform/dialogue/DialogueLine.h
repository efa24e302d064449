#pragma once
#include "engine/audio/AudioClip.h"
#include "platform/dialogue/DialogueSpeaker.h"

#include <memory>
#include <string>

namespace DialogueEngine {

// One spoken line of a tree. A tree author may leave a line unvoiced on purpose
// ("clip": null); then audio is empty and a presenter types the text instead.
struct DialogueLine {
    DialogueSpeaker speaker;
    std::string text;
    std::shared_ptr<Engine::AudioClip> audio;
};

} // namespace DialogueEngine
