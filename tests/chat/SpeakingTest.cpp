// Speaking lines, running chat trees and stopping them.
#include "ChatFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/PetData.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "platform/dialogue/DialogueEvents.h"
#include "platform/dialogue/DialogueTreeRunner.h"

#include <set>

namespace {

using TreeTypes = ChatManager::TreeTypes;
using DialogueType = ChatManager::DialogueType;
using PetState = Zandor::Managers::PetManager::PetState;

// Tolerance for times read inside callbacks: something due between two frames is only noticed on
// the next one, so it can be up to a thirtieth of a second late.
constexpr double FrameTime = 1.0 / 30;

class SpeakingTest : public ChatFixture {
protected:
    // Three voiced lines: enough to stop a tree in the middle.
    std::shared_ptr<DialogueEngine::DialogueTree> ThreeLines(const std::string& name = "ThreeLines") {
        // The last part of each clip path is what TakePlays reports, so the first line shows up in
        // the tests as "play 1 Bike1_01". Changing a clip or a text here means changing the
        // expected strings below.
        return Tree(name, R"([
            {"kind": "say", "text": "I have a red bike.", "clip": "Audio/Voice/Chat/Bike/Bike1_01"},
            {"kind": "say", "text": "Maybe you can ride my bike one day.", "clip": "Audio/Voice/Chat/Bike/Bike1_05"},
            {"kind": "say", "text": "Bye bye!", "clip": "Audio/Voice/Pet/VOGoodJob"}])");
    }
    // Tests fill the treesChat lists before they call this, because the pools are made from those
    // lists in this one frame.
    void Started() { Frame(); } // the chat manager's Start: the audio lines and the tree pools
};

TEST_F(SpeakingTest, ALineEndsWithItsClipAndCompletesHalfASecondLater) {
    Started();
    auto clip = Clip("Audio/Voice/Pet/VOStandbyYes");
    // With a clip of almost no length, its end could not be told from its start within a frame's
    // tolerance.
    ASSERT_GT(clip->Length(), 0.3f);
    // If a callback never runs, its time stays at -1 and the difference from t0 is negative, so
    // the checks at the end fail instead of passing by chance.
    double finishedAt = -1, completedAt = -1;
    int started = 0;
    chat->onStartDialogue += [&] { ++started; };
    chat->onFinishDialogue += [&] { finishedAt = Engine::Time::TimeSinceStartup(); };
    // TakePlays empties the record as it returns it, so this call drops earlier sounds and the
    // exact comparison below sees only what Speak starts.
    TakePlays();
    const double t0 = Engine::Time::TimeSinceStartup();
    chat->Speak(clip, DialogueType::Default, [&] { completedAt = Engine::Time::TimeSinceStartup(); });
    // Started inside the call: the child hears the clip at once on the voice channel.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOStandbyYes"}));
    EXPECT_TRUE(Logged("SpeakVOStandbyYes"));
    EXPECT_TRUE(Logged("DoSpeakVOStandbyYes"));
    // Completion is due half a second after the clip, so one extra second leaves another half
    // second to spare.
    Run(clip->Length() + 1.0);
    // For a clip of 1.2 seconds the finish event would be due at 1.2 and the completion at 1.7,
    // each with a frame of leeway.
    EXPECT_NEAR(finishedAt - t0, clip->Length(), FrameTime + 1e-6);
    EXPECT_NEAR(completedAt - t0, clip->Length() + 0.5, FrameTime + 1e-6);
}

TEST_F(SpeakingTest, ALineStopsTheRecogniserFirst) {
    Started();
    ASSERT_TRUE(speech->IsListening()) << "listening opens once when the chat manager is created";
    chat->Speak(Clip("Audio/Voice/Pet/VOBored"), DialogueType::Default);
    EXPECT_FALSE(speech->IsListening());
}

TEST_F(SpeakingTest, ANewLineDropsTheOldLinesCompletion) {
    Started();
    int firstDone = 0, secondDone = 0;
    chat->Speak(Clip("Audio/Voice/Pet/VOStandbyAlert_1"), DialogueType::Default, [&] { ++firstDone; });
    // The first line is still open here whatever its clip's length, since completion comes half a
    // second after the clip and only 0.2 seconds have passed.
    Run(0.2);
    TakePlays();
    chat->Speak(Clip("Audio/Voice/Pet/VOBored"), DialogueType::Default, [&] { ++secondDone; });
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOBored"}))
        << "the new clip replaces the old on the voice channel";
    // Long enough for both lines to have completed, so a zero for the first means that its
    // completion was dropped and is not just late.
    Run(10);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(SpeakingTest, AMissingClipPlaysNothingAndTheLineStillCompletes) {
    Started();
    int done = 0;
    TakePlays();
    // A null clip counts as having no length, which leaves only the half second pause before
    // completion. The two runs below stand on either side of it: nothing at 0.45 seconds, done by
    // 0.55.
    chat->Speak(nullptr, DialogueType::Default, [&] { ++done; });
    EXPECT_TRUE(TakePlays().empty());
    Run(0.45);
    EXPECT_EQ(done, 0);
    Run(0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(SpeakingTest, ATreeSpeaksEachLineAndGoesOnAfterIt) {
    // With a single tree in the topic the random pick has one possible result, so the exact clips
    // can be checked.
    chat->treesChatBike = {ThreeLines()};
    Started();
    TakePlays();
    int finishedChats = 0;
    chat->onFinishChat += [&] { ++finishedChats; };
    chat->StartRandomTree(TreeTypes::ChatBike);
    EXPECT_TRUE(chat->chating);
    EXPECT_TRUE(Logged("StartRandomTreeChatBike"));
    // The two stops come from ending the previous chat, which happens even when none is running.
    // The first line then starts within the same call, before any frame.
    EXPECT_EQ(TakePlays(), (Strings{"stop 0", "stop 1", "play 1 Bike1_01"}));
    Run(20);
    // No stops appear between the lines: the next clip simply follows on the voice channel, and
    // the end of the tree silences nothing.
    EXPECT_EQ(TakePlays(), (Strings{"play 1 Bike1_05", "play 1 VOGoodJob"}));
    EXPECT_EQ(finishedChats, 1);
    EXPECT_FALSE(chat->chating);
}

TEST_F(SpeakingTest, ATreeThatRunsToItsEndGivesTheSocialGainOnce) {
    auto* pets = AddPetManager();
    chat->treesChatBike = {ThreeLines()};
    Started();
    const float gain = Trevam::Data::DataManager::Instance().Get<Trevam::Data::PetData>()->GainPerSocialChat;
    // With a gain of zero the comparison below would hold even if no reward were paid.
    ASSERT_GT(gain, 0);
    const float before = pets->targetStatusSocial;
    chat->StartRandomTree(TreeTypes::ChatBike);
    EXPECT_EQ(pets->CurrentState(), PetState::Chating);
    Run(20);
    // The gain is checked on the target value as a difference, so the need's starting level does
    // not matter. A gain paid per line would give three times the amount and fail.
    EXPECT_FLOAT_EQ(pets->targetStatusSocial - before, gain);
    EXPECT_EQ(pets->CurrentState(), PetState::Idle);
}

TEST_F(SpeakingTest, StoppingATreeGivesNoGainAndSaysSoOnce) {
    auto* pets = AddPetManager();
    chat->treesChatBike = {ThreeLines()};
    Started();
    int finishedChats = 0, finishedLines = 0;
    chat->onFinishChat += [&] { ++finishedChats; };
    chat->StartRandomTree(TreeTypes::ChatBike);
    Run(0.3); // in the middle of the first line
    // Subscribed only now, in the middle of the line, so that the counter sees just the finish
    // that StopChat causes.
    chat->onFinishDialogue += [&] { ++finishedLines; };
    const float before = pets->targetStatusSocial;
    TakePlays();
    chat->StopChat();
    EXPECT_EQ(TakePlays(), (Strings{"stop 0", "stop 1"})) << "effects and voice fall silent";
    EXPECT_EQ(finishedChats, 1);
    EXPECT_EQ(finishedLines, 1) << "the pet stops its speaking animation once";
    EXPECT_FALSE(owner->IsRunning());
    EXPECT_EQ(pets->CurrentState(), PetState::Idle);
    // Outlasts the whole tree, so a leftover wait for the first line would show up as a new sound,
    // a late gain or a second finish event.
    Run(20);
    EXPECT_FLOAT_EQ(pets->targetStatusSocial, before);
    EXPECT_TRUE(TakePlays().empty()) << "the stopped tree says nothing more";
    EXPECT_EQ(finishedChats, 1);
}

TEST_F(SpeakingTest, StartingATopicStopsTheChatThatRuns) {
    chat->treesChatBike = {ThreeLines("BikeTree")};
    chat->treesChatFood = {ThreeLines("FoodTree")};
    Started();
    std::vector<std::string> finished;
    DialogueEngine::DialogueFinished +=
        [&](std::shared_ptr<DialogueEngine::DialogueTree> tree) { finished.push_back(tree->Name()); };
    chat->StartRandomTree(TreeTypes::ChatBike);
    Run(1);
    chat->StartRandomTree(TreeTypes::ChatFood);
    // Only the first tree has ended at this point, and it did so inside the second StartRandomTree
    // call, as no frame has run since.
    EXPECT_EQ(finished, (Strings{"BikeTree"}));
    EXPECT_EQ(owner->RunningTree()->Name(), "FoodTree");
    // The event outlives this test while the handler holds a reference to the local vector. Left
    // subscribed, it would write to a destroyed object when a later tree finishes.
    DialogueEngine::DialogueFinished.Clear();
}

TEST_F(SpeakingTest, AnUnknownTopicStopsTheChatAndStartsNothing) {
    chat->treesChatBike = {ThreeLines()};
    Started();
    chat->StartRandomTree(TreeTypes::ChatBike);
    // The cast gives a value outside the known topics. The running chat is stopped before the
    // topic is looked up, and the log shows the bare number for lack of a name.
    chat->StartRandomTree(static_cast<TreeTypes>(9));
    EXPECT_FALSE(owner->IsRunning());
    EXPECT_TRUE(Logged("StartRandomTree9"));
}

TEST_F(SpeakingTest, ARandomChatIsNeverTheIntro) {
    // Each topic's tree has its own name, so the running tree tells the topic.
    const char* names[] = {"Intro", "Music", "Bike", "Games", "Food", "Animals"};
    // Same order as the names above, since the index pairs each list with its tree's name.
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>>* lists[] = {
        &chat->treesChatIntro, &chat->treesChatMusic, &chat->treesChatBike,
        &chat->treesChatGames, &chat->treesChatFood,  &chat->treesChatAnimals};
    for (int i = 0; i < 6; ++i)
        *lists[i] = {ThreeLines(names[i])};
    Started();
    std::set<std::string> topics;
    // If the five topics are equally likely, the chance of missing a given one in 200 draws is 0.8
    // to the power of 200, about 4e-20. An intro drawn one time in six would be just as sure to
    // appear.
    for (int i = 0; i < 200; ++i) {
        chat->StartRandomChatTree();
        // Each start ends the chat before it, so no frames are needed between draws. The assertion
        // also protects the next line, which uses the running tree.
        ASSERT_TRUE(owner->IsRunning());
        topics.insert(owner->RunningTree()->Name());
    }
    EXPECT_EQ(topics, (std::set<std::string>{"Music", "Bike", "Games", "Food", "Animals"}));
}

TEST_F(SpeakingTest, ATopicDealsEachTreeOnceBeforeRepeating) {
    chat->treesChatMusic = {ThreeLines("A"), ThreeLines("B"), ThreeLines("C")};
    Started();
    std::set<std::string> firstPass;
    // One start for each tree: a set of three names is only possible without a repeat. Independent
    // draws would manage that in just 6 of 27 cases.
    for (int i = 0; i < 3; ++i) {
        chat->StartRandomTree(TreeTypes::ChatMusic);
        firstPass.insert(owner->RunningTree()->Name());
    }
    EXPECT_EQ(firstPass.size(), 3u);
}

TEST_F(SpeakingTest, ATreeThatStartsAnotherTopicEndsWithoutTheGain) {
    auto* pets = AddPetManager();
    // The action in the middle replaces this tree while it is running, so the last line exists
    // only to prove that the old tree does not go on afterwards.
    chat->treesChatBike = {Tree("Handover", R"([
        {"kind": "say", "text": "Let's talk about something else.", "clip": "Audio/Voice/Chat/Music/Music3_05"},
        {"kind": "action", "action": "StartRandomTree"},
        {"kind": "say", "text": "Never said.", "clip": "Audio/Voice/Pet/VOTryAgain"}])")};
    // The action draws its topic at random, so these topics need a tree for the new chat to run.
    chat->treesChatMusic = {ThreeLines("Music")};
    chat->treesChatGames = {ThreeLines("Games")};
    chat->treesChatFood = {ThreeLines("Food")};
    chat->treesChatAnimals = {ThreeLines("Animals")};
    Started();
    const float before = pets->targetStatusSocial;
    chat->StartRandomTree(TreeTypes::ChatBike);
    // Enough time for the first line, its pause and the action, but not for the new chat to reach
    // its end.
    Run(4);
    EXPECT_TRUE(Logged("StartRandomTree")) << "the owner's action";
    EXPECT_TRUE(Logged("StartRandomChatTree"));
    ASSERT_TRUE(owner->IsRunning());
    EXPECT_NE(owner->RunningTree()->Name(), "Handover");
    EXPECT_FLOAT_EQ(pets->targetStatusSocial, before) << "the handed-over chat earns nothing";
    for (auto& p : TakePlays())
        EXPECT_NE(p, "play 1 VOTryAgain");
    // The baseline is still the one from before the first chat, so a difference of exactly one
    // gain also shows that the replaced tree was not paid late.
    Run(20);
    EXPECT_FLOAT_EQ(pets->targetStatusSocial - before,
                    Trevam::Data::DataManager::Instance().Get<Trevam::Data::PetData>()->GainPerSocialChat)
        << "the new chat earns its own gain";
}

TEST_F(SpeakingTest, ASongInATreeGoesToTheGameControllerAndTheTreeGoesOn) {
    chat->treesChatMusic = {Tree("Song", R"([
        {"kind": "action", "action": "PlaySong", "clip": "Audio/Music/Songs/SingAlong"},
        {"kind": "say", "text": "Bye bye!", "clip": "Audio/Voice/Pet/VOGoodJob"}])")};
    Started();
    TakePlays();
    chat->StartRandomTree(TreeTypes::ChatMusic);
    // No frame has run since the start. Both the song and the subtitle after it are logged inside
    // the call, so the tree does not wait for the music to play.
    EXPECT_TRUE(Logged("PlaySong SingAlong"));
    EXPECT_TRUE(Logged("OnSubtitlesRequest Bye bye!")) << "the song reports success at once";
}

// The standby question ------------------------------------------------------------------

TEST_F(SpeakingTest, StandbyAnsweredYesRepliesThenStartsARandomChat) {
    chat->treesChatMusic = {ThreeLines("Music")};
    chat->treesChatBike = {ThreeLines("Bike")};
    chat->treesChatGames = {ThreeLines("Games")};
    chat->treesChatFood = {ThreeLines("Food")};
    chat->treesChatAnimals = {ThreeLines("Animals")};
    Started();
    TakePlays();
    chat->CallForStandbyCheck();
    EXPECT_TRUE(chat->standbyChecking);
    // Kept in a variable because reading the plays empties them, and the result is needed for both
    // the count and the name.
    auto asked = TakePlays();
    ASSERT_EQ(asked.size(), 1u);
    // The question has numbered recordings, so only the common beginning of the clip name can be
    // relied on.
    EXPECT_TRUE(asked[0].starts_with("play 1 VOStandbyAlert_")) << asked[0];
    ASSERT_TRUE(RunUntilListening());
    Say("yes");
    EXPECT_FALSE(chat->standbyChecking);
    EXPECT_TRUE(Logged("OnStandbyConfirmation yes"));
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOStandbyYes"}));
    EXPECT_FALSE(owner->IsRunning()) << "the chat waits for the reply";
    // The reply's length, the half second before completion and a tenth of a second for frame
    // rounding. The chat hangs on that completion.
    Run(Clip("Audio/Voice/Pet/VOStandbyYes")->Length() + 0.6);
    EXPECT_TRUE(owner->IsRunning());
}

TEST_F(SpeakingTest, StandbyAnsweredNoOnlyReplies) {
    chat->treesChatMusic = {ThreeLines("Music")};
    Started();
    chat->CallForStandbyCheck();
    ASSERT_TRUE(RunUntilListening());
    // Drops the question's own sound, so that the next check sees the reply alone.
    TakePlays();
    Say("no");
    EXPECT_TRUE(Logged("OnStandbyConfirmation no"));
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOStandbyNo"}));
    Run(10);
    EXPECT_TRUE(TakePlays().empty());
    EXPECT_FALSE(owner->IsRunning());
    EXPECT_FALSE(speech->IsListening()) << "no more listening after the reply";
}

TEST_F(SpeakingTest, StoppingTheChatClosesAnOpenStandbyQuestion) {
    chat->treesChatBike = {ThreeLines()};
    Started();
    chat->CallForStandbyCheck();
    // No answer and no frame come in between: starting the topic closes the question within the
    // call.
    chat->StartRandomTree(TreeTypes::ChatBike);
    EXPECT_FALSE(chat->standbyChecking) << "the child who starts a chat is there";
}

TEST_F(SpeakingTest, ASecondChatManagerTakesPartInNothing) {
    Started();
    Engine::GameObject::Create("Copy")->AddComponent<ChatManager>();
    EXPECT_EQ(ChatManager::Instance(), chat);
    // Removes the lines logged during startup, so the counts below cover only the tree run here.
    log.clear();
    // A runner outside the chat manager's own object. Dialogue events are shared by all runners,
    // so every subscribed manager would hear it, and a second one would raise the counts to 4 and
    // 2.
    DialogueEngine::DialogueTreeRunner other;
    other.SetTree(ThreeLines("Other"));
    other.Run();
    EXPECT_EQ(CountLogged("OnDialogueStarted"), 2) << "one chat manager heard it (it logs it twice)";
    EXPECT_EQ(CountLogged("OnSubtitlesRequest I have a red bike."), 1);
}

TEST_F(SpeakingTest, TheDebugConsoleIsOnlyFilledWhenAskedFor) {
    auto* console = Engine::GameObject::Create("console");
    auto* viewport = Engine::GameObject::Create("Viewport", console->transform());
    viewport->transform()->sizeDelta = {660, 50}; // room for two lines of the pack's console line
    // Only the console object is handed to the manager. It has to find this one below it by
    // itself, which the consoleRoot check confirms.
    auto* content = Engine::GameObject::Create("Content", viewport->transform());
    chat->console = console;
    chat->debugText = Engine::Resources::Load<Engine::Template>("Templates/Chat/debugText");
    ASSERT_TRUE(chat->debugText);
    Started();
    chat->Log("quiet");
    EXPECT_EQ(chat->consoleRoot, nullptr) << "without debug the console is never looked for";
    EXPECT_TRUE(Logged("quiet"));

    // Debug can be switched on after the start: the console is looked up by the first line logged
    // from then on.
    chat->debug = true;
    for (const char* line : {"one", "two", "three"})
        chat->Log(line);
    EXPECT_EQ(chat->consoleRoot, content->transform());
    // The newest lines the view can show, stacked from the top.
    ASSERT_EQ(content->transform()->childCount(), 2);
    const auto* first = content->transform()->GetChild(0);
    const auto* second = content->transform()->GetChild(1);
    EXPECT_EQ(first->gameObject()->GetComponentInChildren<Engine::Text>(true)->text(), "two");
    EXPECT_EQ(second->gameObject()->GetComponentInChildren<Engine::Text>(true)->text(), "three");
    EXPECT_GT(first->localPosition.y, second->localPosition.y);
    // Neighbouring lines are exactly one line height apart, with no gap or overlap.
    EXPECT_FLOAT_EQ(first->localPosition.y - second->localPosition.y, first->sizeDelta.y);
}

} // namespace
