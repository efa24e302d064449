#pragma once
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeRunner.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
class FieldVisitor;
class MethodTable;
} // namespace Engine

// Plays one dialogue tree through its own runner, in a scene where nothing else runs trees,
// so that the presenter can be watched and tried on its own. The tree starts a moment after
// the scene (when the presenter has laid itself out) and again on "Replay".
class DialogueDemo : public Engine::Component {
public:
    void Start() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    // Starts the tree from its beginning; a run under way ends first.
    void Replay();
    Engine::Routine StartAfterDelay();

    // Resource path of the tree ("Dialogue/Demo/Presenter").
    std::string tree;
    float startDelay = 1;

private:
    DialogueEngine::DialogueTreeRunner runner;
};
