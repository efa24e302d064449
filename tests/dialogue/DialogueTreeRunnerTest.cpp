/*
 * Drives DialogueTreeRunner through two example trees and one written on the spot, and compares
 * the events it raises with literal lists. The fixture subscribes to the dialogue events, which
 * are shared by all runners, logs each as a string and keeps the latest line and choice request; a
 * test moves the tree on by calling their callbacks. Beyond the plain path, the tests cover calls
 * made from inside a handler, such as stopping, starting or answering. They also keep old requests
 * and check that a late answer changes nothing.
 */
#include "TestContentRoot.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/dialogue/DialogueEvents.h"
#include "platform/dialogue/DialogueTreeRunner.h"

#include <gtest/gtest.h>

#include <optional>

using namespace DialogueEngine;
using Strings = std::vector<std::string>;

namespace {

// The events outlive a single test, while the fixture's handlers hold a pointer to the fixture.
// Clearing before and after each test keeps a handler from being called for a fixture that is
// gone.
void ClearDialogueEvents() {
    DialogueStarted.Clear();
    DialoguePaused.Clear();
    DialogueFinished.Clear();
    SubtitlesRequested.Clear();
    ChoiceRequested.Clear();
}

std::string Options(const ChoiceRequest& request) {
    std::string out;
    // The separator goes in front of each option but the first, so the options yes and no read
    // "yes|no" in the event log.
    for (auto& option : request.options)
        out += (out.empty() ? "" : "|") + option.text;
    return out;
}

// Listens to every dialogue event the way a presenter would, and keeps the requests so that
// a test can answer them later, as the chat manager does after a line's clip has played.
class DialogueTreeRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearDialogueEvents();
        content.AddExampleTree("YesNo");
        content.AddExampleTree("SongAndMore");
        yesNo = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Examples/YesNo");
        songAndMore = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Examples/SongAndMore");
        DialogueStarted +=
            [this](std::shared_ptr<DialogueTree> tree) { events.push_back("started " + tree->Name()); };
        DialoguePaused +=
            [this](std::shared_ptr<DialogueTree> tree) { events.push_back("paused " + tree->Name()); };
        DialogueFinished +=
            [this](std::shared_ptr<DialogueTree> tree) { events.push_back("finished " + tree->Name()); };
        SubtitlesRequested += [this](const SubtitleRequest& request) {
            events.push_back("say " + request.text);
            // A copy, which the next request overwrites. A test that wants to answer an older line
            // has to copy it out of here first.
            line = request;
        };
        ChoiceRequested += [this](const ChoiceRequest& request) {
            events.push_back("choice " + Options(request));
            choice = request;
        };
        // Added after both trees have been loaded, so the warnings counted in a test do not
        // include any from loading them.
        logSink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        ClearDialogueEvents();
        Engine::Log::RemoveSink(logSink);
    }

    void Start(const std::shared_ptr<DialogueTree>& tree) {
        runner.SetTree(tree);
        runner.Run();
    }
    // Answers each line as it comes until the tree asks a choice or ends.
    void ContinueLines() {
        // The last event decides: anything but a line, such as a choice or a finished tree, ends
        // the loop. It therefore relies on the fixture's handler being the last one to log, and on
        // each answer adding an event.
        while (runner.IsRunning() && !events.empty() && events.back().starts_with("say "))
            line->onContinue();
    }

    TestContentRoot content;
    std::shared_ptr<DialogueTree> yesNo;
    std::shared_ptr<DialogueTree> songAndMore;
    DialogueTreeRunner runner;
    Strings events;
    std::optional<SubtitleRequest> line;
    std::optional<ChoiceRequest> choice;
    Strings warnings;
    int logSink = 0;
};

TEST_F(DialogueTreeRunnerTest, ALineWaitsUntilItIsContinued) {
    Start(yesNo);
    // Nothing follows the first line by itself; the second one appears only after onContinue.
    EXPECT_EQ(events, (Strings{"started YesNo", "say Hello! I love my red bike."}));
    EXPECT_EQ(line->speaker.name, "Zandor");
    ASSERT_TRUE(line->audio);
    EXPECT_EQ(line->audio->Name(), "Hello");
    EXPECT_TRUE(runner.IsRunning());

    line->onContinue();
    EXPECT_EQ(events.back(), "say Do you have a bike?");
    line->onContinue();
    EXPECT_EQ(events.back(), "choice yes|no");
    ASSERT_EQ(choice->options.size(), 2u);
    EXPECT_EQ(choice->options[1].index, 1);
    // The choice carries the line said just before it, so a presenter can show the question next
    // to the options.
    EXPECT_EQ(choice->statement.text, "Do you have a bike?");
    EXPECT_EQ(choice->statement.audio->Name(), "HaveBike");
    EXPECT_FALSE(choice->showLastLine);
    // The tree sets no limit here, which reads as zero; SongAndMore sets one of 8.
    EXPECT_EQ(choice->timeLimit, 0.0f);
}

TEST_F(DialogueTreeRunnerTest, AChoiceFollowsTheSelectedOption) {
    struct Case {
        int option;
        Strings after;
    };
    // Both options lead back to the same goodbye. The second case also shows that a runner whose
    // tree has ended can start that tree again.
    for (const Case& c : {Case{0, {"say Great! Bikes are fun.", "say Bye bye!", "finished YesNo"}},
                          Case{1, {"say Maybe you can try one.", "say Bye bye!", "finished YesNo"}}}) {
        SCOPED_TRACE(c.option);
        events.clear();
        Start(yesNo);
        ContinueLines();
        ASSERT_EQ(events.back(), "choice yes|no");
        // Drops the events up to the choice, so the expected list holds just what the selected
        // option leads to.
        events.clear();
        choice->onSelect(c.option);
        ContinueLines();
        EXPECT_EQ(events, c.after);
        EXPECT_FALSE(runner.IsRunning());
    }
}

TEST_F(DialogueTreeRunnerTest, ActionsCallTheOwnerAndGoOnAtOnce) {
    runner.SetPlaySongHandler(
        [this](std::shared_ptr<Engine::AudioClip> clip) { events.push_back("song " + clip->Name()); });
    runner.SetStartRandomTreeHandler([this] { events.push_back("random tree"); });
    Start(songAndMore);
    ContinueLines();
    ASSERT_EQ(events.back(), "choice *");
    EXPECT_TRUE(choice->showLastLine);
    EXPECT_EQ(choice->timeLimit, 8.0f);
    EXPECT_EQ(choice->statement.text, "What is your favourite song?");
    ASSERT_TRUE(choice->statement.speaker.portrait);
    EXPECT_EQ(choice->statement.speaker.portrait->Width(), 64);

    choice->onSelect(0);
    // The selected option has already brought the line "Let's dance!". Clearing now leaves only
    // what its answer sets off: the song, then the next line, with no answer needed in between.
    events.clear();
    line->onContinue(); // "Let's dance!"
    EXPECT_EQ(events, (Strings{"song Dance", "say Shall we talk about something else?"}))
        << "the line after the song follows within the same call";
    line->onContinue();
    EXPECT_EQ(events.back(), "choice yes|no");
    EXPECT_EQ(choice->statement.text, "Shall we talk about something else?");

    choice->onSelect(0);
    // Only the last two events are compared. An action does not wait, so the tree finishes in the
    // same call that ran the handler.
    EXPECT_EQ((Strings{events.end() - 2, events.end()}), (Strings{"random tree", "finished SongAndMore"}));
}

TEST_F(DialogueTreeRunnerTest, AnActionThatStartsAnotherTreeEndsTheOldRun) {
    // The chat manager's StartRandomTree: stop the chat, then start a new tree on the same owner.
    runner.SetStartRandomTreeHandler([this] {
        runner.Stop();
        runner.SetTree(yesNo);
        runner.Run();
    });
    Start(songAndMore);
    ContinueLines();
    choice->onSelect(0);
    ContinueLines();
    events.clear();
    choice->onSelect(0); // yes: talk about something else
    // The old tree finishes once, through Stop. A second "finished SongAndMore" after the new
    // tree's first line would mean that the old run had gone on.
    EXPECT_EQ(events, (Strings{"finished SongAndMore", "started YesNo", "say Hello! I love my red bike."}));
    EXPECT_EQ(runner.RunningTree(), yesNo);
    // The new run still answers, so returning from the old action has not disturbed its place in
    // the tree.
    line->onContinue();
    EXPECT_EQ(events.back(), "say Do you have a bike?");
}

TEST_F(DialogueTreeRunnerTest, AnActionWithoutAHandlerIsSkippedWithAWarning) {
    Start(songAndMore);
    ContinueLines();
    choice->onSelect(0);
    ContinueLines();
    EXPECT_EQ(events.back(), "choice yes|no");
    // One warning, for the song. The tree's other action is never reached, because the test stops
    // at the choice that leads to it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("PlaySong"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Dialogue/Examples/SongAndMore at /nodes/2"), std::string::npos)
        << warnings[0];
}

TEST_F(DialogueTreeRunnerTest, NodesWhoseClipIsMissingArePassedOverWithAWarning) {
    // Option 0 has no "next" and falls through to the song, while option 1 jumps to the end. The
    // path taken is One, past Two, past the question of the choice to its options, past the song,
    // then Four and the end.
    content.WriteText("Dialogue/Lost.json", R"({"speakers": {"pet": {"name": "Zandor"}}, "speaker": "pet",
        "nodes": [
          {"kind": "say", "text": "One", "clip": "Dialogue/Examples/Voice/Hello"},
          {"kind": "say", "text": "Two", "clip": "Voice/Nobody"},
          {"kind": "choice", "text": "Three?", "clip": "Voice/Gone",
           "options": [{"text": "yes"}, {"text": "no", "next": "end"}]},
          {"kind": "action", "action": "PlaySong", "clip": "Songs/None"},
          {"kind": "say", "text": "Four", "clip": "Dialogue/Examples/Voice/Bye"},
          {"id": "end", "kind": "end"}
        ]})");
    auto lost = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Lost");
    runner.SetPlaySongHandler([this](std::shared_ptr<Engine::AudioClip>) { events.push_back("song"); });
    warnings.clear(); // the load's own
    Start(lost);
    line->onContinue();
    EXPECT_EQ(events, (Strings{"started Lost", "say One", "choice yes|no"}));
    // The question itself was passed over, so the statement falls back to the line before it that
    // was really said. "Two" does not count, as it was skipped as well.
    EXPECT_EQ(choice->statement.text, "One") << "the last line that was said";
    choice->onSelect(0);
    EXPECT_EQ(events.back(), "say Four") << "the song was skipped, its owner never asked";
    line->onContinue();
    EXPECT_EQ(events.back(), "finished Lost");

    // One for each node passed over, in the order of the path: the line "Two", the question of the
    // choice, and the song.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("Dialogue/Lost at /nodes/1: skipped the line \"Two\""), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("Voice/Gone"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("skipped the song"), std::string::npos) << warnings[2];
}

TEST_F(DialogueTreeRunnerTest, StopInsideAHandlerEndsTheTreeThere) {
    std::optional<SubtitleRequest> seenByLaterPresenter;
    // Handlers run in the order they were added: the fixture logs the line first, this one stops
    // the tree, and the one below still receives the same request.
    SubtitlesRequested += [this](const SubtitleRequest& request) {
        if (request.text == "Do you have a bike?") runner.Stop();
    };
    SubtitlesRequested += [&](const SubtitleRequest& request) { seenByLaterPresenter = request; };
    Start(yesNo);
    line->onContinue();
    EXPECT_EQ(events, (Strings{"started YesNo", "say Hello! I love my red bike.", "say Do you have a bike?",
                               "finished YesNo"}));
    EXPECT_FALSE(runner.IsRunning());

    // A presenter further down the list still got the request; its answer comes too late.
    ASSERT_TRUE(seenByLaterPresenter);
    EXPECT_EQ(seenByLaterPresenter->text, "Do you have a bike?");
    // The run has ended, so neither this answer nor the Stop after it may raise anything; the
    // count of four events below confirms it.
    seenByLaterPresenter->onContinue();
    runner.Stop();
    EXPECT_EQ(events.back(), "finished YesNo");
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(DialogueTreeRunnerTest, StopWithoutARunningTreeRaisesNothing) {
    runner.Stop();
    EXPECT_TRUE(events.empty());
    Start(yesNo);
    runner.Stop();
    // The second Stop finds nothing running, so "finished" is raised once and not twice.
    runner.Stop();
    EXPECT_EQ(events, (Strings{"started YesNo", "say Hello! I love my red bike.", "finished YesNo"}));
}

TEST_F(DialogueTreeRunnerTest, RunWithoutATreeStartsNothing) {
    runner.Run();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(runner.IsRunning());
    // Running without a tree is reported, unlike stopping or pausing when nothing runs, which
    // raises no event.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(DialogueTreeRunnerTest, AnswersInsideAHandlerReachEveryListenerInTreeOrder) {
    // One presenter answers at once; a second one, later in the list, only records. Each
    // request must reach both before the next request goes out.
    SubtitlesRequested += [](const SubtitleRequest& request) { request.onContinue(); };
    // Option 1 is "no", which is why the expected list goes on with "Maybe you can try one."
    ChoiceRequested += [](const ChoiceRequest& request) { request.onSelect(1); };
    SubtitlesRequested +=
        [this](const SubtitleRequest& request) { events.push_back("later say " + request.text); };
    ChoiceRequested +=
        [this](const ChoiceRequest& request) { events.push_back("later choice " + Options(request)); };
    Start(yesNo);
    EXPECT_EQ(events, (Strings{"started YesNo", "say Hello! I love my red bike.",
                               "later say Hello! I love my red bike.", "say Do you have a bike?",
                               "later say Do you have a bike?", "choice yes|no", "later choice yes|no",
                               "say Maybe you can try one.", "later say Maybe you can try one.",
                               "say Bye bye!", "later say Bye bye!", "finished YesNo"}));
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(DialogueTreeRunnerTest, ARequestMovesTheTreeOnlyOnce) {
    Start(yesNo);
    auto first = *line; // what a second presenter holds
    line->onContinue();
    // The first line has been answered through the other copy, so this changes nothing. The next
    // call uses the newer request that the fixture has stored meanwhile, and moves on to the
    // choice.
    first.onContinue();
    line->onContinue();
    EXPECT_EQ(events, (Strings{"started YesNo", "say Hello! I love my red bike.", "say Do you have a bike?",
                               "choice yes|no"}));

    // Two presenters answering one choice differently: the first answer decides.
    auto heldChoice = *choice;
    choice->onSelect(0);
    // Had this second answer counted, "say Maybe you can try one." would be the last event.
    heldChoice.onSelect(1);
    first.onContinue(); // and a line long gone
    EXPECT_EQ(events.back(), "say Great! Bikes are fun.");
    // The four events from above plus the one line that the first answer brought.
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(DialogueTreeRunnerTest, AnswersToAnEndedRunAreIgnored) {
    struct Case {
        const char* name;
        std::function<void(DialogueTreeRunner&)> end;
        Strings expected;
    };
    // The middle case is the subtle one: the same tree runs again and waits at the same line, yet
    // the held request belongs to the earlier run. If its answer were accepted, "say Do you have a
    // bike?" would be added to the list.
    const std::vector<Case> cases = {
        {"stopped", [](DialogueTreeRunner& r) { r.Stop(); }, {"finished YesNo"}},
        {"run again",
         [](DialogueTreeRunner& r) { r.Run(); },
         {"finished YesNo", "started YesNo", "say Hello! I love my red bike."}},
        {"paused", [](DialogueTreeRunner& r) { r.Pause(); }, {"paused YesNo"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends whatever the case before left running or paused; in the first round there is
        // nothing to end.
        runner.Stop();
        Start(yesNo);
        auto held = *line;
        events.clear();
        c.end(runner);
        held.onContinue();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(DialogueTreeRunnerTest, AnswersOutlivingTheRunnerAreIgnored) {
    std::optional<SubtitleRequest> held;
    {
        // The inner block destroys the runner while the copied request lives on. The callback must
        // find out that its runner is gone without touching it.
        DialogueTreeRunner shortLived;
        shortLived.SetTree(yesNo);
        shortLived.Run();
        held = line;
    }
    // Done after the block, so that anything raised while the runner is destroyed does not count.
    events.clear();
    held->onContinue();
    EXPECT_TRUE(events.empty());
}

TEST_F(DialogueTreeRunnerTest, AnOptionThatDoesNotExistLeavesTheChoiceOpen) {
    Start(yesNo);
    ContinueLines();
    // The valid indices are 0 and 1, so these are the nearest wrong ones on either side. Each
    // gives a warning and leaves the choice waiting, so the selection below still works.
    for (int bad : {2, -1})
        choice->onSelect(bad);
    EXPECT_EQ(events.back(), "choice yes|no");
    EXPECT_EQ(warnings.size(), 2u);
    choice->onSelect(1);
    EXPECT_EQ(events.back(), "say Maybe you can try one.");
}

TEST_F(DialogueTreeRunnerTest, RunWhileATreeRunsEndsItFirst) {
    Start(yesNo);
    runner.SetTree(songAndMore);
    // The assigned tree waits for the next Run; until then, answers keep moving the old one.
    EXPECT_EQ(runner.RunningTree(), yesNo) << "assigning a tree leaves the running one alone";
    line->onContinue();
    EXPECT_EQ(events.back(), "say Do you have a bike?");
    events.clear();
    runner.Run();
    EXPECT_EQ(events, (Strings{"finished YesNo", "started SongAndMore", "say What is your favourite song?"}));
}

TEST_F(DialogueTreeRunnerTest, ATreeStartedByAFinishedHandlerStands) {
    bool chained = false;
    DialogueFinished += [&](std::shared_ptr<DialogueTree> tree) {
        // The flag limits the chain to one start. Without it, each later finish of yesNo would
        // start the other tree again.
        if (tree == yesNo && !chained) {
            chained = true;
            runner.SetTree(songAndMore);
            runner.Run();
        }
    };
    Start(yesNo);
    events.clear();
    runner.SetTree(yesNo);
    // This Run first ends the running tree, whose "finished" handler starts SongAndMore from
    // inside. Back in the outer call, the runner must leave that newer run alone; otherwise
    // "started YesNo" would follow.
    runner.Run();
    EXPECT_EQ(events, (Strings{"finished YesNo", "started SongAndMore", "say What is your favourite song?"}));
    EXPECT_EQ(runner.RunningTree(), songAndMore);
}

TEST_F(DialogueTreeRunnerTest, ResumeSendsThePendingRequestAgain) {
    runner.Pause();
    EXPECT_TRUE(events.empty()) << "nothing runs, nothing to pause";
    Start(yesNo);
    line->onContinue();
    runner.Pause();
    EXPECT_EQ(events.back(), "paused YesNo");
    events.clear();
    runner.Resume();
    // The request for the current line is sent again, without another "started" and without going
    // back to the first line. The fixture stores the new request, and it is that one which moves
    // the tree on.
    EXPECT_EQ(events, (Strings{"say Do you have a bike?"}));
    line->onContinue();
    EXPECT_EQ(events.back(), "choice yes|no");
}

TEST_F(DialogueTreeRunnerTest, EveryListenerHearsEveryRunnerAndAnswersStayWithTheirRunner) {
    DialogueTreeRunner other;
    Start(yesNo);
    auto fromFirst = *line;
    other.SetTree(songAndMore);
    other.Run();
    EXPECT_EQ(events.back(), "say What is your favourite song?");
    auto fromOther = *line;
    fromFirst.onContinue();
    EXPECT_EQ(events.back(), "say Do you have a bike?");
    // This brings up a choice and no new line, so the stored line is still the bike question from
    // the first runner. Answering it below therefore leads to "yes|no" and leaves the other runner
    // waiting at its own choice.
    fromOther.onContinue();
    EXPECT_EQ(events.back(), "choice *");
    line->onContinue();
    EXPECT_EQ(events.back(), "choice yes|no");
    EXPECT_TRUE(other.IsRunning());
}

} // namespace
