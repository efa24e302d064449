#pragma once
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeRunner.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>

// The scene component through which the chat manager runs its trees; it answers the trees'
// PlaySong and StartRandomTree actions. SetTree, Run and Stop come from the runner.
class DialogueTreeOwner : public Engine::Component, public DialogueEngine::DialogueTreeRunner {
public:
    // Installs the action handlers on the runner.
    void Awake() override;

    void StartTree(std::shared_ptr<DialogueEngine::DialogueTree> tree);

    // Tree actions; each reports success to the tree at once.
    void PlaySong(std::shared_ptr<Engine::AudioClip> clip);
    void StartRandomTree();
};
