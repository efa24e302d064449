// The minigame scenarios of the content pack, run through the real executable from the fun
// menu to the main room.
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
    std::string event;
};

class MinigameScenarioTest : public ::testing::Test {
protected:
    void Run(const std::string& name) {
        const fs::path scenario = fs::path(ZANDOR_CONTENT_DIR) / "scenarios/minigames" / name;
        const fs::path dir =
            fs::temp_directory_path() / ("zandor-minigame-scenario-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const std::string cmd = "'" + std::string(ZANDOR_EXE) + "' --headless --scenario '" +
                                scenario.string() + "' --prefs '" + (dir / "prefs.db").string() + "' > '" +
                                (dir / "trace.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir / "trace.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            TraceLine entry;
            words >> entry.time;
            std::getline(words >> std::ws, entry.event);
            trace.push_back(entry);
        }
        fs::remove_all(dir);
    }
    // The first line at or after `from` that starts with `prefix`; fails the test when none does.
    size_t Find(const std::string& prefix, size_t from = 0) {
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i].event.starts_with(prefix)) return i;
        ADD_FAILURE() << "no \"" << prefix << "\" after line " << from;
        return trace.empty() ? 0 : trace.size() - 1;
    }
    bool Has(const std::string& prefix, size_t from) const {
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i].event.starts_with(prefix)) return true;
        return false;
    }
    double At(size_t i) const { return i < trace.size() ? trace[i].time : -1; }

    std::vector<TraceLine> trace;
};

TEST_F(MinigameScenarioTest, AMemoryLevelWonFromTheFunMenu) {
    Run("memory-won.scn");
    const size_t game = Find("scene Memory");
    const size_t firstPair = Find("play 1 correct", game);
    const size_t secondPair = Find("play 1 correct", firstPair + 1);
    const size_t solved = Find("anim card", secondPair);
    const size_t won = Find("play 1 VOGoodJob", solved);
    EXPECT_NEAR(At(won), At(solved) + 0.5, 0.034);
    const size_t saved = Find("prefs MaxLevelMinigameMemory 2", won);
    const size_t next = Find("scene Memory", saved);
    EXPECT_NEAR(At(next), At(won) + 2.5, 0.034);
    const size_t room = Find("scene RoomMain", next);
    EXPECT_FALSE(Has("scene Memory", room));
    const size_t fun = Find("anim frameFun PulseGreen trigger", room);
    // The star of one level's experience lands 1.5 s after it set off.
    const size_t xp = Find("prefs PlayerLevel 5", fun);
    EXPECT_NEAR(At(xp), At(fun) + 1.5, 0.034);
}

TEST_F(MinigameScenarioTest, ACupsLevelLostThenWonFromTheFunMenu) {
    Run("cups-lost-then-won.scn");
    const size_t game = Find("scene Cups");
    const size_t lost = Find("play 1 VOTryAgain", game);
    const size_t again = Find("scene Cups", lost);
    EXPECT_NEAR(At(again), At(lost) + 2.5, 0.034);
    const size_t right = Find("play 1 correct", again);
    const size_t won = Find("play 1 VOGoodJob", right);
    EXPECT_NEAR(At(won), At(right) + 0.5, 0.034);
    // The lost level saved nothing: the first save is the won level's.
    const size_t saved = Find("prefs MaxLevelMinigameCups", game);
    EXPECT_EQ(trace[saved].event, "prefs MaxLevelMinigameCups 2");
    EXPECT_GT(saved, won);
    const size_t next = Find("scene Cups", saved);
    const size_t room = Find("scene RoomMain", next);
    const size_t fun = Find("anim frameFun PulseGreen trigger", room);
    EXPECT_NEAR(At(Find("prefs PlayerLevel 5", fun)), At(fun) + 1.5, 0.034);
}

} // namespace
