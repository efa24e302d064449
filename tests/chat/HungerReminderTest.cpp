// A hungry idle pet reminds the child once a minute, but never by talking over itself: the count
// waits while a line is said and while "are you still there?" waits for its answer, and goes on
// from where it stopped once that is over.
#include "ChatFixture.h"

#include "Scripts/Managers/PetManager.h"

#include <algorithm>

namespace {

using Zandor::Managers::PetManager;

class HungerReminderTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        pets = AddPetManager();
        Frame(); // started on an empty store: every need is 0, so the pet is hungry
        ASSERT_LE(pets->statusHunger, pets->lowStatusTreshold);
        ASSERT_EQ(pets->CurrentState(), PetManager::PetState::Idle);
    }
    static int Hungry(const Strings& heard) {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                              [](auto& p) { return p.starts_with("play 1 VOHungry_"); }));
    }
    // Runs up to the reminder due `remaining` seconds from now: nothing just before, then the line.
    void ExpectReminderAfter(double remaining) {
        Run(remaining - 0.2);
        EXPECT_EQ(Hungry(TakePlays()), 0) << "the reminder came before its minute was full";
        Run(0.4);
        EXPECT_EQ(Hungry(TakePlays()), 1);
    }

    PetManager* pets = nullptr;
};

struct StandbyAnswer {
    const char* answer;
    const char* reply; // the clip
    // What the reply's completion does, which a reminder cutting the reply would lose.
    const char* afterReply;
};

class HungerReminderDuringStandby : public HungerReminderTest,
                                    public ::testing::WithParamInterface<StandbyAnswer> {};

TEST_P(HungerReminderDuringStandby, WaitsForTheAnswerAndTheReplyThenComesOnTime) {
    const auto& c = GetParam();
    Run(40);
    const float counted = pets->conAlertHunger;
    EXPECT_NEAR(counted, 40, 0.1);

    chat->CallForStandbyCheck();
    ASSERT_TRUE(RunUntilListening());
    TakePlays();
    // Well past the reminder's minute, the question still waits for its answer.
    Run(100);
    EXPECT_EQ(Hungry(TakePlays()), 0);
    EXPECT_TRUE(speech->IsListening()) << "the question's listening was cut";
    EXPECT_NEAR(pets->conAlertHunger, counted, 0.1);

    Say(c.answer);
    EXPECT_EQ(TakePlays(), (Strings{"play 1 " + std::string(c.reply)}));
    Run(Clip("Audio/Voice/Pet/" + std::string(c.reply))->Length() + 0.6);
    EXPECT_EQ(Hungry(TakePlays()), 0);
    // Counting again only for the tenth of a second since the reply's completion.
    EXPECT_NEAR(pets->conAlertHunger, counted + 0.1, 0.05) << "the count waited for the reply too";
    if (c.afterReply) {
        EXPECT_TRUE(Logged(c.afterReply));
    }

    ExpectReminderAfter(pets->alertHungerInterval - counted);
}

INSTANTIATE_TEST_SUITE_P(Answers, HungerReminderDuringStandby,
                         ::testing::Values(StandbyAnswer{"no", "VOStandbyNo", nullptr},
                                           StandbyAnswer{"yes", "VOStandbyYes", "StartRandomChatTree"}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST_F(HungerReminderTest, ALineThatRunsPastTheMinuteIsSaidToItsEndFirst) {
    Run(pets->alertHungerInterval - 0.5);
    TakePlays();
    int completed = 0;
    auto line = Clip("Audio/Voice/Pet/VOStandbyYes");
    ASSERT_GT(line->Length(), 0.5f);
    chat->Speak(line, ChatManager::DialogueType::Default, [&] { ++completed; });
    Run(line->Length() + 0.6);
    EXPECT_EQ(TakePlays(), (Strings{"play 1 VOStandbyYes"}));
    EXPECT_EQ(completed, 1);
    ExpectReminderAfter(pets->alertHungerInterval - pets->conAlertHunger);
}

} // namespace
