// The chat scenarios of the content pack, run through the real executable: the child's answers
// arrive while the pet listens, and the trace shows what the child hears, in order and on time.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ChatScenarioTest : public ::testing::Test {
protected:
    void Play(const std::string& name) {
        run = std::make_unique<ScenarioTrace>("chat/" + name);
        EXPECT_EQ(run->exitCode, 0) << name;
    }
    // The first line at or after `from` that starts with `prefix`; fails the test when none does.
    size_t Find(const std::string& prefix, size_t from = 0) { return run->Find(prefix, from); }
    int Count(const std::string& prefix, size_t from, size_t to) const {
        return run->Count(prefix, from, to);
    }
    double Time(size_t i) const { return run->TimeOf(i); }
    const std::string& Event(size_t i) const { return run->EventOf(i); }
    void NoAnswerCameTooEarly() const {
        for (auto& line : run->lines)
            EXPECT_FALSE(line.event.starts_with("warn ScriptedSpeechBackend"))
                << line.time << " " << line.event;
    }

    std::unique_ptr<ScenarioTrace> run;
};

TEST_F(ChatScenarioTest, ASocialChatAnsweredByVoice) {
    Play("social-chat-by-voice.scn");
    ASSERT_FALSE(run->lines.empty());
    NoAnswerCameTooEarly();

    const size_t question = Find("play 1 Bike3_02");
    const size_t listening = Find("anim pet Listening true", question);
    const size_t yes = Find("log OnFinalResult yes", listening);
    EXPECT_EQ(Event(Find("play 1", yes)), "play 1 Bike3_03") << "the yes branch";
    const size_t banana = Find("log OnFinalResult banana", yes);
    EXPECT_TRUE(Event(Find("play 1", banana)).starts_with("play 1 VOErrorYesOrNo_"));
    const size_t no = Find("log OnFinalResult No", banana);
    EXPECT_EQ(Event(Find("play 1", no)), "play 1 Bike3_06") << "the no branch";

    // The finished chat's reward: the star takes off, its experience saved at once.
    const size_t finished = Find("log OnDialogueFinished", no);
    const size_t landed = Find("prefs PlayerLevel", finished);
    EXPECT_EQ(Time(landed), Time(finished));

    // Five unusable answers at "Do you like pizza?": four re-prompts, then the last option.
    const size_t pizza = Find("play 1 Food2_03", landed);
    const size_t fallback = Find("play 1 Food2_05", pizza);
    EXPECT_EQ(Count("play 1 VOErrorYesOrNo_", pizza, fallback), 4);
    EXPECT_EQ(Count("log ONERROR >> ", pizza, fallback), 5);
    Find("prefs PlayerLevel", fallback);
}

TEST_F(ChatScenarioTest, TheStandbyQuestionAnsweredYesAndNo) {
    Play("standby-question.scn");
    ASSERT_FALSE(run->lines.empty());
    NoAnswerCameTooEarly();

    const size_t cancel = Find("log StopChat", Find("play 0 click"));
    const size_t asked = Find("log CallForStandbyCheck", cancel);
    EXPECT_NEAR(Time(asked) - Time(cancel), 180, 0.05) << "180 s after the last touch";
    EXPECT_TRUE(Event(Find("play 1", asked)).starts_with("play 1 VOStandbyAlert_"));

    const size_t yes = Find("log OnStandbyConfirmation yes", asked);
    const size_t reply = Find("play 1", yes);
    EXPECT_EQ(Event(reply), "play 1 VOStandbyYes");
    const size_t chat = Find("log StartRandomChatTree", reply);
    EXPECT_GT(Time(chat), Time(reply) + 1) << "the chat waits for the reply";

    const size_t second = Find("log CallForStandbyCheck", chat);
    const size_t no = Find("log OnStandbyConfirmation no", second);
    const size_t replyNo = Find("play 1", no);
    EXPECT_EQ(Event(replyNo), "play 1 VOStandbyNo");
    const size_t sleep = Find("play 1 VOStandbySleep_", replyNo);
    EXPECT_EQ(Count("log StartRandomChatTree", no, sleep), 0) << "no only gets a reply";
}

TEST_F(ChatScenarioTest, TheFirstStartIntroducesThePetAndLaterStartsGreetAChildItKnows) {
    Play("first-meeting.scn");
    const size_t room = Find("scene RoomMain");
    const size_t restart = Find("scene Splash", room);
    const size_t greeting = Find("play 1 ", room);
    EXPECT_EQ(Event(greeting), "play 1 FirstMeeting_01");
    EXPECT_EQ(Count("play 1 Intro", room, restart), 0) << "no \"Hello again\" for a child never met";
    // Answered, the introduction runs to its end, and the chat is over.
    const size_t friends = Find("play 1 FirstMeeting_04", greeting);
    EXPECT_LT(Find("play 1 FirstMeeting_07", friends), Find("log OnDialogueFinished", friends));

    const size_t again = Find("play 1 ", Find("scene RoomMain", restart));
    EXPECT_TRUE(Event(again).starts_with("play 1 Intro")) << Event(again);
    EXPECT_EQ(Count("play 1 FirstMeeting_", restart, run->lines.size()), 0);
}

} // namespace
