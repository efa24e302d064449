#pragma once

namespace DialogueEngine {

// What a tree may ask of the component that runs it. The owner registers one handler
// per action with the runner.
enum class DialogueAction {
    PlaySong,        // with a song clip
    StartRandomTree, // no argument
};

} // namespace DialogueEngine
