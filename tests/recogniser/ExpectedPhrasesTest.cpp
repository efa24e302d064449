// What the recogniser is told to listen for at each moment the chat manager waits for an answer.
#include "RecogniserFixture.h"

#include "app/ExpectedPhrases.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include "platform/dialogue/ChoiceRequest.h"

namespace {

using App::ExpectedPhrases;
using Zandor::Managers::ChatManager;

// One state of the chat manager and the phrases it should be listening for. The defaults let a
// case name only what matters to it; an empty expected list means that nothing particular is
// awaited.
struct Moment {
    const char* what;
    bool standby = false;
    std::vector<std::string> choice{};   // option texts; none: no choice asked
    std::vector<std::string> question{}; // accepted answers; none: no question asked
    Strings yes{"yes"};
    Strings no{"no", "new"};
    Strings expected{};
};

// Puts the manager into the state directly, without playing a conversation. A choice or question
// is set only when the moment has one and is never cleared, so a manager used again keeps the old
// one unless the caller resets it.
void Ask(ChatManager& chat, const Moment& m) {
    chat.standbyChecking = m.standby;
    chat.AnswersYes = m.yes;
    chat.AnswersNo = m.no;
    if (!m.choice.empty()) {
        DialogueEngine::ChoiceRequest request;
        for (size_t i = 0; i < m.choice.size(); ++i)
            request.options.push_back({m.choice[i], int32_t(i)});
        chat.selectedInfo = request;
    }
    if (!m.question.empty()) {
        chat.selectedQuestion = std::make_shared<Zandor::Data::ItemQuestion>();
        chat.selectedQuestion->answers = m.question;
    }
}

// Standby goes before a choice, and a choice before a question. A yes or no option, in either case
// of letters, brings in both of the manager's word lists, not the option's own text: "NO" with the
// list {"nope"} yields "nope". Answers are lower-cased, their spaces collapsed, and blanks and
// repeats dropped, so five entries become three.
TEST(ExpectedPhrasesTest, OnlyWhatTheChatManagerTakesAtThatMoment) {
    const std::vector<Moment> moments = {
        {.what = "nothing asked"},
        {.what = "standby: only the plain yes and no", .standby = true, .expected = {"no", "yes"}},
        {.what = "standby before a choice and a question",
         .standby = true,
         .choice = {"yes", "no"},
         .question = {"cat"},
         .expected = {"no", "yes"}},
        {.what = "yes/no choice", .choice = {"yes", "no"}, .expected = {"new", "no", "yes"}},
        {.what = "a yes option alone still brings the no words",
         .choice = {"Yes", "*"},
         .expected = {"new", "no", "yes"}},
        {.what = "the content's own yes and no words",
         .choice = {"NO", "yes"},
         .yes = {"Yeah", "yes"},
         .no = {"nope"},
         .expected = {"nope", "yeah", "yes"}},
        {.what = "an open choice takes any words", .choice = {"*"}},
        {.what = "options voice cannot choose", .choice = {"Maybe", "yes please"}},
        {.what = "a choice before a question",
         .choice = {"yes", "no"},
         .question = {"cat"},
         .expected = {"new", "no", "yes"}},
        {.what = "a question: its answers as compared",
         .question = {"Dog", "a  dog", "puppy", "dog", " "},
         .expected = {"a dog", "dog", "puppy"}},
    };
    for (const auto& m : moments) {
        // A new manager for each moment, since Ask leaves earlier choices and questions in place.
        ChatManager chat;
        Ask(chat, m);
        EXPECT_EQ(ExpectedPhrases::Awaited(chat), m.expected) << m.what;
    }
}

class ExpectedPhrasesNowTest : public RecogniserFixture {};

// Now() finds the chat manager by itself, so this test needs the fixture's loaded content. Where
// Awaited would be empty, or there is no manager at all, Now() falls back on every phrase.
TEST_F(ExpectedPhrasesNowTest, WithNothingParticularAskedEveryPhraseOfTheContentIsListenedFor) {
    const auto everything = Trevam::Utils::SpeechPhrases::FromLoadedContent();
    EXPECT_EQ(ExpectedPhrases::Now(), everything) << "no chat manager";
    MakeRecogniser();
    AddChatManager();
    EXPECT_EQ(ExpectedPhrases::Now(), everything) << "a chat manager waiting for nothing";
    Ask(*chat, {.what = "", .choice = {"*"}});
    EXPECT_EQ(ExpectedPhrases::Now(), everything) << "an open choice";

    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    // The open choice must go first: it would take precedence over the question and keep the full
    // list in use.
    chat->selectedInfo.reset();
    chat->selectedQuestion = game->GuessGame.front()->items.front();
    EXPECT_EQ(ExpectedPhrases::Now(), ExpectedPhrases::Awaited(*chat));
    EXPECT_LT(ExpectedPhrases::Now().size(), everything.size());
}

} // namespace
