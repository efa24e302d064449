#pragma once
#include "engine/resources/Sprite.h"

#include <memory>
#include <string>

namespace DialogueEngine {

// Who says a line: the name a presenter shows and, if the tree gives one, a portrait.
struct DialogueSpeaker {
    std::string name;
    std::shared_ptr<Engine::Sprite> portrait;
};

} // namespace DialogueEngine
