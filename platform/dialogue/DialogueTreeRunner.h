#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Lifetime.h"
#include "platform/dialogue/DialogueLine.h"
#include "platform/dialogue/DialogueTree.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace DialogueEngine {

// Plays one tree at a time, node by node, on the main thread. Lines and choices go out
// through the global SubtitlesRequested and ChoiceRequested events and the tree waits for
// their answer; actions call the owner's handler and go on at once.
//
// Re-entrancy, so that listeners may do anything from inside a handler:
// - An answer given inside a handler is taken at once, but the next line or choice is only
//   sent once the current event has reached every handler; each listener thus sees the
//   requests in tree order, and deep trees do not deepen the stack.
// - Each request can be answered once. A second answer (two presenters, a late timer), an
//   answer to a request of a stopped or restarted run, or one that arrives after the runner
//   is gone, is ignored. An onSelect with an index that names no option is ignored with a
//   warning and leaves the choice open.
// - Stop() inside a handler ends the tree there and then: DialogueFinished is raised inside
//   the Stop call. Handlers after it in the list still receive the request that was being
//   sent; their answers are ignored.
// - Run() while a tree runs ends that tree first (DialogueFinished), then starts the assigned
//   one. If a DialogueFinished handler itself starts a tree during that, its tree stands and
//   the earlier Run starts nothing more.
// - An action handler that stops the tree or runs another one (StartRandomTree does) ends
//   the old run: nothing after the action runs.
// Destroying the runner ends its tree silently: no event reaches listeners that may
// themselves be going away. It must not be destroyed from inside one of its own events;
// scene objects are destroyed at the end of a frame, so an owning component never is.
class DialogueTreeRunner {
public:
    using PlaySongHandler = std::function<void(std::shared_ptr<Engine::AudioClip>)>;
    using StartRandomTreeHandler = std::function<void()>;

    DialogueTreeRunner();
    ~DialogueTreeRunner();
    DialogueTreeRunner(const DialogueTreeRunner&) = delete;
    DialogueTreeRunner& operator=(const DialogueTreeRunner&) = delete;

    // The tree that the next Run starts; a running tree is not affected.
    void SetTree(std::shared_ptr<DialogueTree> tree);
    const std::shared_ptr<DialogueTree>& Tree() const { return tree; }

    // Starts the assigned tree from its first node. DialogueFinished tells when it is over.
    void Run();
    // Ends the running tree (DialogueFinished); nothing at all when no tree runs.
    void Stop();
    // Withdraws the pending request (DialoguePaused); Resume sends it again with a fresh answer.
    void Pause();
    void Resume();

    bool IsRunning() const { return running; }
    bool IsPaused() const { return paused; }
    const std::shared_ptr<DialogueTree>& RunningTree() const { return activeTree; }

    // The owner's answers to the tree's actions; an action without a handler is skipped
    // with a warning.
    void SetPlaySongHandler(PlaySongHandler handler) { playSong = std::move(handler); }
    void SetStartRandomTreeHandler(StartRandomTreeHandler handler) { startRandomTree = std::move(handler); }

private:
    void Answer(uint64_t token, int option);
    void Pump();
    void Step();
    void RunAction(const DialogueNode& node);
    void Finish();
    void Dispatch(const std::function<void()>& raise);

    std::shared_ptr<DialogueTree> tree;
    std::shared_ptr<DialogueTree> activeTree;
    PlaySongHandler playSong;
    StartRandomTreeHandler startRandomTree;

    bool running = false;
    bool paused = false;
    // The next node is due; set by Run, an answer, an action or Resume.
    bool advancePending = false;
    // An event is being dispatched or the node loop is running; requests wait for it.
    bool busy = false;
    int cursor = 0;
    uint64_t session = 0;
    uint64_t lastToken = 0;
    // The request the tree waits on; 0 when it waits on none.
    uint64_t awaitedToken = 0;
    DialogueLine lastLine;
    // Requests that outlive the runner answer nobody.
    Engine::Lifetime lifetime;
};

} // namespace DialogueEngine
