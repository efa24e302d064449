// The chat scenarios of the content pack, run through the real executable: the child's answers
// arrive while the pet listens, and the trace shows what the child hears, in order and on time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TraceLine {
    double time;
    std::string event; // "play 1 Bike3_01"
};

std::vector<TraceLine> RunScenario(const std::string& name) {
    const fs::path scenario = fs::path(ZANDOR_CONTENT_DIR) / "scenarios/chat" / name;
    const fs::path dir = fs::temp_directory_path() / ("zandor-chat-scenario-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cmd = "'" + std::string(ZANDOR_EXE) + "' --headless --scenario '" + scenario.string() +
                            "' --prefs '" + (dir / "prefs.db").string() + "' > '" +
                            (dir / "trace.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir / "trace.txt");
    std::vector<TraceLine> trace;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TraceLine entry;
        words >> entry.time;
        std::getline(words >> std::ws, entry.event);
        trace.push_back(entry);
    }
    fs::remove_all(dir);
    return trace;
}

class ChatScenarioTest : public ::testing::Test {
protected:
    // The first line at or after `from` that starts with `prefix`; fails the test when none does.
    size_t Find(const std::string& prefix, size_t from = 0) {
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i].event.starts_with(prefix)) return i;
        ADD_FAILURE() << "no \"" << prefix << "\" after line " << from;
        return trace.size() - 1;
    }
    int Count(const std::string& prefix, size_t from, size_t to) const {
        int n = 0;
        for (size_t i = from; i < to && i < trace.size(); ++i)
            n += trace[i].event.starts_with(prefix);
        return n;
    }
    void NoAnswerCameTooEarly() const {
        for (auto& line : trace)
            EXPECT_FALSE(line.event.starts_with("warn ScriptedSpeechBackend"))
                << line.time << " " << line.event;
    }

    std::vector<TraceLine> trace;
};

TEST_F(ChatScenarioTest, ASocialChatAnsweredByVoice) {
    trace = RunScenario("social-chat-by-voice.scn");
    ASSERT_FALSE(trace.empty());
    NoAnswerCameTooEarly();

    const size_t question = Find("play 1 Bike3_02");
    const size_t listening = Find("anim pet Listening true", question);
    const size_t yes = Find("log OnFinalResult yes", listening);
    EXPECT_EQ(trace[Find("play 1", yes)].event, "play 1 Bike3_03") << "the yes branch";
    const size_t banana = Find("log OnFinalResult banana", yes);
    EXPECT_TRUE(trace[Find("play 1", banana)].event.starts_with("play 1 VOErrorYesOrNo_"));
    const size_t no = Find("log OnFinalResult No", banana);
    EXPECT_EQ(trace[Find("play 1", no)].event, "play 1 Bike3_06") << "the no branch";

    // The finished chat's reward: the star takes off, its experience lands 1.5 s later.
    const size_t finished = Find("log OnDialogueFinished", no);
    const size_t landed = Find("prefs PlayerLevel", finished);
    EXPECT_NEAR(trace[landed].time - trace[finished].time, 1.5, 0.04);

    // Five unusable answers at "Do you like pizza?": four re-prompts, then the last option.
    const size_t pizza = Find("play 1 Food2_03", landed);
    const size_t fallback = Find("play 1 Food2_05", pizza);
    EXPECT_EQ(Count("play 1 VOErrorYesOrNo_", pizza, fallback), 4);
    EXPECT_EQ(Count("log ONERROR >> ", pizza, fallback), 5);
    Find("prefs PlayerLevel", fallback);
}

TEST_F(ChatScenarioTest, TheStandbyQuestionAnsweredYesAndNo) {
    trace = RunScenario("standby-question.scn");
    ASSERT_FALSE(trace.empty());
    NoAnswerCameTooEarly();

    const size_t cancel = Find("log StopChat", Find("play 0 click"));
    const size_t asked = Find("log CallForStandbyCheck", cancel);
    EXPECT_NEAR(trace[asked].time - trace[cancel].time, 180, 0.05) << "180 s after the last touch";
    EXPECT_TRUE(trace[Find("play 1", asked)].event.starts_with("play 1 VOStandbyAlert_"));

    const size_t yes = Find("log OnStandbyConfirmation yes", asked);
    const size_t reply = Find("play 1", yes);
    EXPECT_EQ(trace[reply].event, "play 1 VOStandbyYes");
    const size_t chat = Find("log StartRandomChatTree", reply);
    EXPECT_GT(trace[chat].time, trace[reply].time + 1) << "the chat waits for the reply";

    const size_t second = Find("log CallForStandbyCheck", chat);
    const size_t no = Find("log OnStandbyConfirmation no", second);
    const size_t replyNo = Find("play 1", no);
    EXPECT_EQ(trace[replyNo].event, "play 1 VOStandbyNo");
    const size_t sleep = Find("play 1 VOStandbySleep_", replyNo);
    EXPECT_EQ(Count("log StartRandomChatTree", no, sleep), 0) << "no only gets a reply";
}

} // namespace
