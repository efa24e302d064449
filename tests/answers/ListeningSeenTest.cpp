// What shows a child who cannot read that it is their turn, in the game itself on the
// simulated clock: the ear beside the pet and its pulse with the microphone, the pictures
// beside the speech feedback, and the notice where the microphone is refused.
#include "GameWorld.h"

#include "Scripts/Behaviours/UI/ListeningEar.h"
#include "Scripts/Behaviours/UI/MicrophoneNotice.h"
#include "Scripts/Behaviours/UI/SpeechFeedbackIcon.h"
#include "Scripts/Behaviours/UI/TapAnswers.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"

#include "platform/speech/ScriptedSpeechBackend.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

namespace {

using Zandor::Managers::ChatManager;
using Zandor::Managers::GUIManager;
using namespace Zandor::UI::Elements;

class ListeningSeen : public GameWorld {
protected:
    void TearDown() override {
        ListeningEar::SetLevelSource({});
        GameWorld::TearDown();
    }
    template <typename T> static T& OnTheHud() {
        auto* found = GUIManager::Instance()->gameObject()->GetComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Runs frames until `done` holds; false after `limit` seconds.
    static bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        const double end = Now() + limit;
        while (!done() && Now() < end)
            Frames(1);
        return done();
    }
};

TEST_F(ListeningSeen, TheEarShowsWhileThePetListensAndGrowsWithTheMicrophone) {
    float level = 0;
    ListeningEar::SetLevelSource([&] { return level; });
    Boot();
    auto& ear = OnTheHud<ListeningEar>();
    ASSERT_NE(ear.objListeningEar, nullptr);
    EXPECT_FALSE(ear.objListeningEar->activeSelf()) << "nothing is asked yet";

    ChatManager::Instance()->StartRandomTree(ChatManager::TreeTypes::ChatBike);
    ASSERT_TRUE(RunUntil([&] { return ear.objListeningEar->activeSelf(); }));
    EXPECT_TRUE(ChatManager::Instance()->selectedInfo.has_value()) << "it shows for the choice";

    struct Case {
        float level;
        float scale;
    };
    // Silence leaves it as it is; a speaking voice grows it; a shout grows it no further than
    // its limit.
    for (auto c : {Case{0.1f, 1 + 0.5f * 0.4f}, Case{1.0f, 1.5f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.level);
        level = c.level;
        Run(1);
        EXPECT_NEAR(ear.objListeningEar->transform()->localScale.x, c.scale, 0.01f);
    }

    speech->InjectFinalResult("yes");
    Frames(2);
    EXPECT_FALSE(ear.objListeningEar->activeSelf()) << "gone with the answer";
}

TEST_F(ListeningSeen, TheFeedbackLineHasAPictureForWhoseTurnItIs) {
    Boot();
    auto& icon = OnTheHud<SpeechFeedbackIcon>();
    ASSERT_NE(icon.imgIcon, nullptr);
    ASSERT_NE(icon.imgIconSecond, nullptr);
    auto& line = *icon.txtSpeechFeedback;

    ChatManager::Instance()->StartRandomTree(ChatManager::TreeTypes::ChatBike);
    ASSERT_TRUE(RunUntil([&] { return line.text() == ChatManager::txtFeedbackDialogue; }));
    Frames(1);
    EXPECT_EQ(icon.imgIcon->sprite, icon.spriteListen) << "an ear while the pet asks";
    EXPECT_FALSE(icon.imgIconSecond->gameObject()->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return line.text() == ChatManager::txtFeedbackYesOrNo; }));
    Frames(1);
    EXPECT_EQ(line.text(), ChatManager::txtFeedbackYesOrNo) << "the words stay as they are";
    EXPECT_EQ(icon.imgIcon->sprite, icon.spriteYes);
    EXPECT_TRUE(icon.imgIconSecond->gameObject()->activeSelf());
    EXPECT_EQ(icon.imgIconSecond->sprite, icon.spriteNo);

    ChatManager::Instance()->StartMinigameGuess();
    ASSERT_TRUE(RunUntil([&] { return line.text() == ChatManager::txtFeedbackQuestion; }, 40));
    Frames(1);
    EXPECT_EQ(icon.imgIcon->sprite, icon.spriteAnswer) << "a mouth when the child answers";
    EXPECT_FALSE(icon.imgIconSecond->gameObject()->activeSelf());
}

TEST_F(ListeningSeen, ARefusedMicrophoneIsToldOnceAndThePicturesComeAtOnce) {
    // The child's grown-up says no to the microphone when the game asks for it.
    speech->ReportAuthorization(SpeechAuthorization::NotDetermined);
    speech->SetPermissionAnswer(SpeechAuthorization::Denied);
    Boot();
    auto& notice = OnTheHud<MicrophoneNotice>();
    EXPECT_TRUE(MicrophoneNotice::MicrophoneRefused());
    EXPECT_TRUE(notice.objNoMicrophone->activeSelf());
    EXPECT_FALSE(TapAnswers::CanHear());

    auto& taps = OnTheHud<TapAnswers>();
    auto* chat = ChatManager::Instance();
    chat->StartMinigameGuess();
    ASSERT_TRUE(RunUntil([&] { return taps.picturesAnswer[0]->gameObject()->activeSelf(); }, 40));
    EXPECT_EQ(chat->tryCounter, 0) << "offered before any miss";
    ASSERT_NE(chat->selectedQuestion, nullptr);
    EXPECT_EQ(taps.picturesAnswer[0]->sprite != nullptr, true);
    // The permission asked again and refused again tells nobody anything new.
    speech->ReportAuthorization(SpeechAuthorization::Denied);
    Frames(2);
    EXPECT_EQ(Count(logs, "No microphone"), 0) << "told once";
}

} // namespace
