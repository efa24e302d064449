#pragma once
#include "engine/audio/AudioClip.h"
#include "platform/dialogue/DialogueAction.h"
#include "platform/dialogue/DialogueLine.h"

#include <memory>
#include <string>
#include <vector>

namespace DialogueEngine {

// One step of a loaded tree, with every reference already resolved: clips are loaded and
// jumps are node indices, so running a tree can no longer fail on content.
struct DialogueNode {
    enum class Kind { Say, Choice, Action, End };
    static constexpr int EndOfTree = -1;

    struct Option {
        std::string text;
        int next = EndOfTree;
    };

    Kind kind = Kind::End;
    // Where the node stands in its file, for log lines.
    std::string pointer;
    // Say: the line.
    DialogueLine line;
    // Say and Action: the node that follows.
    int next = EndOfTree;
    // Choice.
    std::vector<Option> options;
    float timeLimit = 0.0f;
    bool showLastLine = false;
    // Action.
    DialogueAction action = DialogueAction::PlaySong;
    std::shared_ptr<Engine::AudioClip> clip;
    // Say and PlaySong: the clip the tree names where the content pack has none. The runner
    // passes over such a node with a warning, so one lost recording costs one line, not the chat.
    std::string missingClip;
};

} // namespace DialogueEngine
