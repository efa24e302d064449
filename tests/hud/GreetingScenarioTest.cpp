// The pet's greeting in the real executable: a chat the child picks before it is a child's own.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

namespace {

TEST(GreetingScenario, AChatPickedBeforeTheIntroIsNotCutByIt) {
    const ScenarioTrace t("hud/early-chat.scn");
    ASSERT_EQ(t.exitCode, 0);
    const size_t music = t.Find("log StartRandomTreeChatMusic");
    EXPECT_LT(t.TimeOf(music), 2);
    const size_t line = t.Find("play 1 Music2_01", music);
    EXPECT_FALSE(t.Has("log StartRandomTreeChatIntro"));
    EXPECT_FALSE(t.Has("log StopChat", line)) << "the music chat goes on";
    // Its first line asks a question, and the pet listens for the answer.
    const size_t listening = t.Find("anim pet Listening true", line);
    EXPECT_GT(t.TimeOf(listening), 2.9);
}

} // namespace
