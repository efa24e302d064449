/*
 * Connects the dialogue runner to the game's managers. Awake installs the two handlers, which must
 * be in place before a tree reaches those actions; each then forwards to the manager that does the
 * work.
 */
#include "Scripts/Utils/DialogueTreeOwner.h"

#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GameController.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

void DialogueTreeOwner::Awake() {
    // The runner goes on with the tree as soon as a handler returns: that is the success report.
    SetPlaySongHandler([this](std::shared_ptr<Engine::AudioClip> clip) { PlaySong(std::move(clip)); });
    SetStartRandomTreeHandler([this] { StartRandomTree(); });
}

void DialogueTreeOwner::StartTree(std::shared_ptr<DialogueEngine::DialogueTree> tree) {
    // The tree goes in first, because Run takes no argument and works on the one that was set.
    SetTree(std::move(tree));
    Run();
}

void DialogueTreeOwner::PlaySong(std::shared_ptr<Engine::AudioClip> clip) {
    // A null clip is logged with an empty name and still passed on. Without a controller the song
    // is skipped with a warning and the handler returns normally.
    Engine::Log::Info("PlaySong " + (clip ? clip->Name() : std::string()));
    if (auto* controller = Zandor::Managers::GameController::Instance())
        controller->StartSong(std::move(clip));
    else
        Engine::Log::Warning("DialogueTreeOwner: no game controller to play the song");
}

void DialogueTreeOwner::StartRandomTree() {
    Engine::Log::Info("StartRandomTree");
    if (auto* chat = Zandor::Managers::ChatManager::Instance())
        chat->StartRandomChatTree();
    else
        Engine::Log::Warning("DialogueTreeOwner: no chat manager to start another chat");
}

ENGINE_COMPONENT(DialogueTreeOwner, "DialogueTreeOwner");
