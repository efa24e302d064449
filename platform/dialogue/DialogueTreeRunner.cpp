/*
 * Steps through a dialogue tree as a state machine: cursor names the current node and
 * advancePending says that it is due. Pump is the one loop that plays nodes, and busy, held by
 * both Pump and Dispatch, keeps it from nesting. A line or choice that is sent leaves a fresh
 * token in awaitedToken, and the loop rests until Answer brings that token back; an action makes
 * the next node due by itself. Run, Pause and Finish change the state first and raise their event
 * last, because handlers may call back into the runner.
 */
#include "platform/dialogue/DialogueTreeRunner.h"

#include "engine/core/Log.h"
#include "platform/dialogue/DialogueEvents.h"

namespace DialogueEngine {

namespace {
// Restores the flag on the way out, also when a handler throws, so that the runner is not
// left believing it is still dispatching.
class BusyScope {
public:
    // Both initialisers read the parameter, so outer keeps the value from before the body.
    // Restoring that instead of false lets a Dispatch inside Pump leave busy set for the rest of
    // the loop.
    explicit BusyScope(bool& flag) : flag(flag), outer(flag) { flag = true; }
    ~BusyScope() { flag = outer; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag;
    bool outer;
};

std::string Describe(const DialogueTree& tree, const DialogueNode& node) {
    return "DialogueTreeRunner: " + tree.ResourcePath() + " at " + node.pointer;
}
} // namespace

DialogueTreeRunner::DialogueTreeRunner() = default;

DialogueTreeRunner::~DialogueTreeRunner() = default;

void DialogueTreeRunner::SetTree(std::shared_ptr<DialogueTree> newTree) {
    tree = std::move(newTree);
}

void DialogueTreeRunner::Run() {
    if (!tree) {
        Engine::Log::Warning("DialogueTreeRunner: Run without a tree");
        return;
    }
    // Copied before Stop, whose handlers may call SetTree: this call still starts the tree
    // assigned when it was made.
    auto toRun = tree;
    if (running) {
        Stop();
        if (running) return; // a DialogueFinished handler started a tree of its own
    }
    running = true;
    paused = false;
    activeTree = toRun;
    cursor = 0;
    awaitedToken = 0;
    lastLine = {};
    ++session;
    advancePending = true;
    Dispatch([&] { DialogueStarted.Invoke(toRun); });
}

void DialogueTreeRunner::Stop() {
    if (running) Finish();
}

void DialogueTreeRunner::Pause() {
    if (!running || paused) return;
    paused = true;
    // A waiting node is still under the cursor, so Resume plays it again under a new token and
    // answers to the old one no longer match.
    awaitedToken = 0;
    auto pausedTree = activeTree;
    Dispatch([&] { DialoguePaused.Invoke(pausedTree); });
}

void DialogueTreeRunner::Resume() {
    if (!running || !paused) return;
    paused = false;
    advancePending = true;
    Pump();
}

void DialogueTreeRunner::Answer(uint64_t token, int option) {
    // Tokens start at 1 and awaitedToken is 0 while nothing is awaited, so 0 must not count as a
    // match.
    if (!running || paused || token == 0 || token != awaitedToken) return;
    const auto& node = activeTree->Nodes()[cursor];
    int next = node.next;
    if (node.kind == DialogueNode::Kind::Choice) {
        // With three options, 0 to 2 pass; 3 or -1 returns before awaitedToken is cleared, so the
        // same request can still be answered.
        if (option < 0 || option >= static_cast<int>(node.options.size())) {
            Engine::Log::Warning(Describe(*activeTree, node) + ": there is no option " +
                                 std::to_string(option) + "; the choice stays open");
            return;
        }
        next = node.options[option].next;
    }
    awaitedToken = 0;
    cursor = next;
    advancePending = true;
    Pump();
}

void DialogueTreeRunner::Dispatch(const std::function<void()>& raise) {
    const bool outer = busy;
    {
        BusyScope scope(busy);
        raise();
    }
    // Plays what the handlers made due, such as the first node after Run; inside the loop, that is
    // left to the loop.
    if (!outer) Pump();
}

void DialogueTreeRunner::Pump() {
    if (busy) return; // the loop further up the stack takes the next node
    BusyScope scope(busy);
    while (running && !paused && advancePending) {
        // Cleared before Step, since a handler beneath it may answer at once and set it again;
        // clearing it afterwards would lose that answer and stall the tree.
        advancePending = false;
        Step();
    }
}

void DialogueTreeRunner::Step() {
    // Keeps the nodes alive while a handler ends this run.
    auto current = activeTree;
    const auto& nodes = current->Nodes();
    // An index outside the tree ends the run as an End node does, so an empty tree finishes on its
    // first step.
    if (cursor < 0 || cursor >= static_cast<int>(nodes.size())) {
        Finish();
        return;
    }
    const auto& node = nodes[cursor];
    switch (node.kind) {
    case DialogueNode::Kind::Say: {
        if (!node.missingClip.empty()) {
            Engine::Log::Warning(Describe(*activeTree, node) + ": skipped the line \"" + node.line.text +
                                 "\", its clip \"" + node.missingClip + "\" does not exist");
            // lastLine is left alone, so a choice that follows quotes the last line that was
            // really sent.
            cursor = node.next;
            advancePending = true;
            return;
        }
        // Stored before the event goes out, as a handler may answer at once. Run does not reset
        // lastToken, so a token from an earlier run never fits a later one.
        const uint64_t token = awaitedToken = ++lastToken;
        lastLine = node.line;
        SubtitleRequest request;
        static_cast<DialogueLine&>(request) = node.line;
        request.onContinue = lifetime.Guard([this, token] { Answer(token, 0); });
        Dispatch([&] { SubtitlesRequested.Invoke(request); });
        return;
    }
    case DialogueNode::Kind::Choice: {
        const uint64_t token = awaitedToken = ++lastToken;
        ChoiceRequest request;
        request.statement = lastLine;
        for (size_t i = 0; i < node.options.size(); ++i)
            request.options.push_back({node.options[i].text, static_cast<int32_t>(i)});
        request.timeLimit = node.timeLimit;
        request.showLastLine = node.showLastLine;
        request.onSelect = lifetime.Guard([this, token](int index) { Answer(token, index); });
        Dispatch([&] { ChoiceRequested.Invoke(request); });
        return;
    }
    case DialogueNode::Kind::Action: {
        // Move on first: a handler that pauses leaves the tree after the action, not before it.
        cursor = node.next;
        const uint64_t mySession = session;
        RunAction(node);
        // A handler that started another run has already made its first node due, and one that
        // paused leaves the next step to Resume.
        if (session == mySession && running && !paused) advancePending = true;
        return;
    }
    case DialogueNode::Kind::End:
        Finish();
        return;
    }
}

void DialogueTreeRunner::RunAction(const DialogueNode& node) {
    switch (node.action) {
    case DialogueAction::PlaySong:
        if (!node.missingClip.empty())
            Engine::Log::Warning(Describe(*activeTree, node) + ": skipped the song, its clip \"" +
                                 node.missingClip + "\" does not exist");
        else if (playSong)
            playSong(node.clip);
        else
            Engine::Log::Warning(Describe(*activeTree, node) + ": no owner handles PlaySong; skipped");
        return;
    case DialogueAction::StartRandomTree:
        if (startRandomTree)
            startRandomTree();
        else
            Engine::Log::Warning(Describe(*activeTree, node) + ": no owner handles StartRandomTree; skipped");
        return;
    }
}

void DialogueTreeRunner::Finish() {
    // The local pointer keeps the tree for the event, while handlers already see a runner at rest
    // and may call Run.
    auto finished = std::move(activeTree);
    activeTree = nullptr;
    running = false;
    paused = false;
    advancePending = false;
    awaitedToken = 0;
    Dispatch([&] { DialogueFinished.Invoke(finished); });
}

} // namespace DialogueEngine
