/*
 * Looks the speaker's path up in the live scene on each call: a root matched by name, then the
 * rest below it.
 */
#include "platform/dialogue/DialogueSpeaker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace DialogueEngine {

Engine::GameObject* DialogueSpeaker::FindTransform() const {
    if (transform.empty()) return nullptr;
    const auto slash = transform.find('/');
    const std::string rootName = transform.substr(0, slash);
    for (auto* root : Engine::World::Instance().RootTransforms()) {
        auto* object = root->gameObject();
        if (!object || object->name != rootName || object->IsDestroyed()) continue;
        if (slash == std::string::npos) return object;
        // A root without the rest of the path doesn't end the search, as another may share its
        // name.
        if (auto* found = root->Find(transform.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

} // namespace DialogueEngine
