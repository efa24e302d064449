// Listening for spoken answers and matching them against what is waiting for one.
#include "ChatFixture.h"

#include "Scripts/Data/Records/ItemQuestion.h"

#include "platform/dialogue/DialogueEvents.h"

#include <memory>

namespace {

using TreeTypes = ChatManager::TreeTypes;

const char* const Icon = "SetRecordingIcon ";
// The icon's colour after a failed turn. A partial result turns it blue and a final one green.
const std::string Magenta = std::string(Icon) + "RGBA(1.000, 0.000, 1.000, 1.000)";

// Gives two topics a single tree each, so a random start has just one to pick: bikes ask a yes/no
// question, animals an open one. Subtitles are collected in lines, which is how a test sees the
// branch the tree took.
class ListeningTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // "yes" jumps to the end node so that the "no" line isn't said after it, while "no" simply
        // runs on into the end. The capital in "No" makes the matching prove that it ignores case
        // on the option's side too.
        chat->treesChatBike = {Tree("YesNo", R"([
            {"kind": "choice", "text": "Do you have a bike?", "clip": "Audio/Voice/Chat/Bike/Bike1_02",
             "options": [{"text": "yes", "next": "yes"}, {"text": "No", "next": "no"}]},
            {"id": "yes", "kind": "say", "text": "Cool!", "clip": "Audio/Voice/Chat/Bike/Bike1_03", "next": "end"},
            {"id": "no", "kind": "say", "text": "Maybe one day.", "clip": "Audio/Voice/Chat/Bike/Bike1_05"},
            {"id": "end", "kind": "end"}])")};
        chat->treesChatAnimals = {Tree("Open", R"([
            {"kind": "choice", "text": "What is your favourite animal?", "clip": "Audio/Voice/Chat/Animals/Animals3_01",
             "options": [{"text": "*"}]},
            {"kind": "say", "text": "I like that animal too!", "clip": "Audio/Voice/Chat/Animals/Animals3_02"}])")};
        // After this frame the pet already listens although nothing has been asked, which
        // TheFirstResultAfterCreationMeetsNothingAndCountsAsAFailure relies on.
        Frame();
        DialogueEngine::ChoiceRequested += [this](const DialogueEngine::ChoiceRequest&) { ++choicesAsked; };
        DialogueEngine::SubtitlesRequested +=
            [this](const DialogueEngine::SubtitleRequest& line) { lines.push_back(line.text); };
    }
    void TearDown() override {
        // These events outlive the test, and their handlers capture it, so they are emptied before
        // the world is taken down.
        DialogueEngine::ChoiceRequested.Clear();
        DialogueEngine::SubtitlesRequested.Clear();
        ChatFixture::TearDown();
    }

    // Starts the yes/no tree and runs until the pet listens for the answer.
    void AskYesNo() {
        // The question's own subtitle and sounds are dropped at the end, so that what a test finds
        // afterwards was caused by the answer. A failed ASSERT in here ends only this helper, not
        // the test that called it.
        chat->StartRandomTree(TreeTypes::ChatBike);
        ASSERT_TRUE(RunUntilListening());
        ASSERT_TRUE(chat->selectedInfo);
        ASSERT_TRUE(chat->awaitingAnwer);
        lines.clear();
        TakePlays();
    }
    // What the tree said after the answer.
    std::string Reply() { return lines.empty() ? "" : lines.front(); }

    int choicesAsked = 0;
    Strings lines;
};

TEST_F(ListeningTest, ListeningOpensSevenTenthsOfASecondAfterTheQuestion) {
    chat->StartRandomTree(TreeTypes::ChatBike);
    // Half a second passes after the clip before the 0.7 s begin. The checks fall at about 0.65 s
    // and 0.75 s of that delay, and since a run can overrun by a 0.033 s frame, the first still
    // lands by 0.683 s, before listening opens.
    const double questionEnds = Clip("Audio/Voice/Chat/Bike/Bike1_02")->Length() + 0.5;
    Run(questionEnds + 0.65);
    EXPECT_FALSE(speech->IsListening());
    Run(0.1);
    EXPECT_TRUE(speech->IsListening());
    EXPECT_TRUE(Logged("DoStartRecording - selectedInfo True"));
    EXPECT_TRUE(Logged("yes")) << "each option's text is logged";
}

struct Answer {
    const char* heard;
    const char* reply; // the line the tree says next, or "" when the answer is not taken
};

TEST_F(ListeningTest, YesAndNoAreMatchedWordByWordIgnoringCaseButNotPunctuation) {
    // A word must equal an option as a whole: "yesno" matches neither, and the full stop in "yes."
    // stays part of the word. In "no yes" the first option, yes, is tried against both words
    // before "No" gets its turn, so it wins.
    const Answer answers[] = {
        {"yes", "Cool!"},
        {"YES", "Cool!"},
        {"No thanks", "Maybe one day."},
        {"new", "Maybe one day."}, // heard for "no" often enough to count
        {"well yes I do", "Cool!"},
        {"no yes", "Cool!"}, // options are tried in order, each against every word
        {"yes.", ""},
        {"yes please", "Cool!"},
        {"maybe", ""},
        {"yesno", ""},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.heard);
        AskYesNo();
        Say(a.heard);
        EXPECT_EQ(Reply(), a.reply);
        // A taken answer uses up the choice, while an unmatched one leaves it waiting. StopChat
        // then clears it away, so the next answer in the table meets a fresh question.
        EXPECT_EQ(chat->selectedInfo.has_value(), std::string(a.reply).empty());
        chat->StopChat();
    }
}

TEST_F(ListeningTest, APartialResultIsJudgedLikeAFinalOne) {
    AskYesNo();
    SayPartly("no");
    EXPECT_EQ(Reply(), "Maybe one day.");
    EXPECT_FALSE(chat->awaitingAnwer);
    EXPECT_TRUE(Logged(std::string(Icon) + "RGBA(0.000, 0.000, 1.000, 1.000)"))
        << "blue for a partial result";

    // A first partial that matches nothing fails the turn before the child has finished.
    chat->StopChat();
    AskYesNo();
    // "I" equals neither option, so it costs a try at once. The turn is closed by then, and a
    // final result that followed would be judged against nothing.
    SayPartly("I");
    EXPECT_EQ(chat->tryCounter, 1);
    EXPECT_FALSE(chat->awaitingAnwer);
    ASSERT_EQ(TakePlays().size(), 1u) << "a re-prompt line";
}

TEST_F(ListeningTest, AnUnrecognisedAnswerBringsAReprompt) {
    AskYesNo();
    Say("banana");
    EXPECT_EQ(chat->tryCounter, 1);
    auto heard = TakePlays();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].starts_with("play 1 VOErrorYesOrNo_")) << heard[0];
    EXPECT_TRUE(Logged(Magenta));
    // The failure keeps the choice, so the second answer continues the same tree without the
    // question being started again.
    ASSERT_TRUE(chat->selectedInfo) << "the same choice waits";
    ASSERT_TRUE(RunUntilListening());
    Say("yes");
    EXPECT_EQ(Reply(), "Cool!");
}

TEST_F(ListeningTest, AnOpenAnswerTakesAnythingAndRepromptsWithNotRecognised) {
    chat->StartRandomTree(TreeTypes::ChatAnimals);
    ASSERT_TRUE(RunUntilListening());
    EXPECT_TRUE(Logged("DoStartRecording - selectedInfo True"));
    // Any words would fit the "*" option, so only a failure of the recogniser itself can bring a
    // re-prompt here. The question's sounds were not taken beforehand, which is why the last line
    // heard is the one checked.
    FailListening("no speech");
    auto heard = TakePlays();
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().starts_with("play 1 VONotReconized_")) << heard.back();
    ASSERT_TRUE(RunUntilListening());
    lines.clear();
    Say("a big green frog");
    EXPECT_EQ(Reply(), "I like that animal too!");
}

TEST_F(ListeningTest, FiveFailuresTakeTheChoicesLastOption) {
    AskYesNo();
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        // Odd attempts give an unmatched word and even ones a recogniser failure, to show that
        // both raise the same counter. The fifth failure stands outside the loop because it brings
        // no re-prompt: it takes option 1, "No", and uses up the choice.
        attempt % 2 ? Say("hello") : FailListening("nothing heard");
        EXPECT_EQ(chat->tryCounter, attempt);
        auto heard = TakePlays();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(heard[0].starts_with("play 1 VOErrorYesOrNo_")) << heard[0];
        ASSERT_TRUE(RunUntilListening());
    }
    Say("hello");
    EXPECT_EQ(Reply(), "Maybe one day.") << "the last option";
    EXPECT_FALSE(chat->selectedInfo);
}

TEST_F(ListeningTest, FiveFailuresAtTheStandbyQuestionCountAsNo) {
    chat->CallForStandbyCheck();
    // "new" passes for no at a tree's choice but is a failure here, so four of them give four
    // re-prompts with the check still open. The fifth failure is confirmed as no and closes it.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(RunUntilListening());
        TakePlays();
        Say("new"); // only yes and no answer the standby question
        auto heard = TakePlays();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(heard[0].starts_with("play 1 VOErrorYesOrNo_")) << heard[0];
        EXPECT_TRUE(chat->standbyChecking);
    }
    ASSERT_TRUE(RunUntilListening());
    Say("banana");
    EXPECT_TRUE(Logged("OnStandbyConfirmation no"));
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOStandbyNo"}));
    EXPECT_FALSE(chat->standbyChecking);
}

TEST_F(ListeningTest, TheStandbyQuestionIsMatchedBeforeATreeChoice) {
    AskYesNo();
    chat->CallForStandbyCheck(); // the pet asks while the choice still waits
    ASSERT_TRUE(RunUntilListening());
    // "yes" would fit both the standby question and the bike choice, so the empty subtitles show
    // which of them took it.
    Say("yes");
    EXPECT_TRUE(Logged("OnStandbyConfirmation yes"));
    EXPECT_TRUE(lines.empty()) << "the tree's choice did not take the answer";
}

TEST_F(ListeningTest, ATreeChoiceIsMatchedBeforeAMinigameQuestion) {
    AskYesNo();
    auto question = std::make_shared<Zandor::Data::ItemQuestion>();
    // The same word answers the choice and the question. The tree replies, and the question is
    // neither judged nor cleared, so it still waits for a later answer.
    question->answers = {"yes"};
    chat->selectedQuestion = question;
    Say("yes");
    EXPECT_EQ(Reply(), "Cool!");
    EXPECT_FALSE(Logged("AnswerQuestion True"));
    EXPECT_EQ(chat->selectedQuestion, question);
}

TEST_F(ListeningTest, AMinigameQuestionTakesAWordOrTheWholeResult) {
    struct Case {
        const char* heard;
        bool right;
    };
    auto question = std::make_shared<Zandor::Data::ItemQuestion>();
    // "Cat" is met by any one word of the result, whatever its case. "big red ball" can't equal a
    // single word, so it needs the whole result: "a big red ball" fails because of the extra word.
    question->answers = {"Cat", "big red ball"};
    for (auto c : {Case{"a cat", true}, Case{"CAT", true}, Case{"big red ball", true},
                   Case{"a big red ball", false}, Case{"cat.", false}}) {
        SCOPED_TRACE(c.heard);
        log.clear();
        // A right answer clears the question and a result can close the turn, so both are set
        // again for each case. OnFinalResult is called directly, which leaves the recogniser and
        // its timing out of it.
        chat->selectedQuestion = question;
        chat->awaitingAnwer = true;
        chat->OnFinalResult(c.heard);
        EXPECT_EQ(Logged("AnswerQuestion True"), c.right);
        EXPECT_EQ(Logged("AnswerQuestion False"), !c.right);
        EXPECT_EQ(chat->selectedQuestion == nullptr, c.right) << "a right answer clears the question";
    }
}

TEST_F(ListeningTest, WhenNoAnswerIsAwaitedAFailureChangesNothing) {
    AskYesNo();
    Say("yes");
    ASSERT_FALSE(chat->awaitingAnwer);
    log.clear();
    // The count is compared with its value before the late failure, not with a fixed number. The
    // "False" in the logged line is the awaiting flag, which the accepted "yes" has already turned
    // off.
    const int tries = chat->tryCounter;
    chat->OnError("late failure");
    EXPECT_TRUE(Logged("ONERROR >> late failure | False"));
    EXPECT_EQ(chat->tryCounter, tries);
    for (const auto& line : log)
        EXPECT_FALSE(line.starts_with(Icon)) << "not even the icon";
    EXPECT_TRUE(TakePlays().size() <= 1u) << "only the tree's own next line";

    // A late result is logged and colours the icon, and is judged against nothing.
    lines.clear();
    chat->OnFinalResult("no");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(Logged(std::string(Icon) + "RGBA(0.000, 1.000, 0.000, 1.000)"));
}

TEST_F(ListeningTest, AnEmptyResultTakesAnOpenAnswerAndKeepsListeningOpen) {
    chat->StartRandomTree(TreeTypes::ChatAnimals);
    ASSERT_TRUE(RunUntilListening());
    lines.clear();
    // "*" accepts even an empty text, and the tree moves on within the call. The turn stays open
    // all the same, unlike after an answer with words, and no try is counted.
    chat->OnFinalResult("");
    EXPECT_EQ(Reply(), "I like that animal too!");
    EXPECT_TRUE(chat->awaitingAnwer);
    EXPECT_EQ(chat->tryCounter, 0);
}

TEST_F(ListeningTest, TheFirstResultAfterCreationMeetsNothingAndCountsAsAFailure) {
    ASSERT_TRUE(speech->IsListening());
    // No choice, question or standby check waits, so the word can't match. As the turn is open, it
    // still counts as a failed try.
    Say("hello");
    EXPECT_TRUE(Logged("other"));
    EXPECT_FALSE(chat->awaitingAnwer);
    EXPECT_EQ(chat->tryCounter, 1);
    EXPECT_TRUE(Logged(Magenta));
}

TEST_F(ListeningTest, ConfirmChoiceAnswersTheChoiceWithoutListening) {
    AskYesNo();
    int finished = 0;
    chat->onFinishSpeech += [&] { ++finished; };
    // The index counts from 0, so 1 is "No". Confirming closes the listening and raises
    // onFinishSpeech once; with the choice used up, the second call makes the tree say nothing
    // more.
    chat->ConfirmChoice(1);
    EXPECT_EQ(Reply(), "Maybe one day.");
    EXPECT_FALSE(speech->IsListening());
    EXPECT_EQ(finished, 1);
    chat->ConfirmChoice(0);
    EXPECT_EQ(lines.size(), 1u) << "nothing left to confirm";
}

TEST_F(ListeningTest, APermissionThatIsNotGrantedIsAskedForAgain) {
    speech->SetPermissionAnswer(SpeechAuthorization::Denied);
    speech->ReportAuthorization(SpeechAuthorization::NotDetermined);
    // Requests may have been made while the fixture was set up, so only the increase counts: one
    // frame with the permission undetermined asks exactly once more.
    const int before = speech->PermissionRequests();
    Frame();
    EXPECT_EQ(speech->PermissionRequests(), before + 1);
    EXPECT_EQ(speech->Language(), "en-US");
}

class NoRecognitionEngineTest : public ChatFixture {
public:
    // Set in the constructor because SetUp reads the flag before a test body runs.
    NoRecognitionEngineTest() { recognitionEngine = false; }
};

TEST_F(NoRecognitionEngineTest, TheChatStillSpeaksItsLines) {
    EXPECT_TRUE(Logged("Sorry, but this device doesn't support speech recognition"));
    chat->treesChatBike = {
        Tree("Line", R"([{"kind": "say", "text": "Hi!", "clip": "Audio/Voice/Pet/VOGoodJob"}])")};
    Frame();
    TakePlays();
    chat->StartRandomTree(TreeTypes::ChatBike);
    // Starting a tree silences both channels before its first line, and all three happen within
    // the call, with no frame in between.
    EXPECT_EQ(TakePlays(), (Strings{"stop 0", "stop 1", "play 1 VOGoodJob"}));
    EXPECT_FALSE(speech->IsListening());
}

} // namespace
