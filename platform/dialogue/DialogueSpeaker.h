#pragma once
#include "engine/resources/Sprite.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace DialogueEngine {

// Who says a line: the name a presenter shows and, if the tree gives them, a portrait and
// the scene object the speaker is, whose sound source the line can be heard from.
struct DialogueSpeaker {
    std::string name;
    std::shared_ptr<Engine::Sprite> portrait;
    // The speaker's scene object as a path from the top of the scene ("Pet/Voice"), or
    // empty. A tree outlives the scenes it is played in, so the path is kept, not the object.
    std::string transform;

    // The object at `transform` in the scene as it is now; none when the speaker has no
    // path or nothing stands there.
    Engine::GameObject* FindTransform() const;
};

} // namespace DialogueEngine
