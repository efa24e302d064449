// The presenter's demo scene through the real executable, and the presenter kept out of the
// scenes where the chat manager already answers every line.
#include <gtest/gtest.h>

#include "ScenarioTrace.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<ScenarioTrace::Line> RunDemo() {
    const ScenarioTrace run("chatgames/presenter-demo.scn", {"--scene", "DialogueDemo"});
    EXPECT_EQ(run.exitCode, 0);
    return run.lines;
}

class DemoScene : public ::testing::Test {
protected:
    size_t Find(const std::string& event, size_t from = 0) const {
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i].event == event) return i;
        ADD_FAILURE() << "no \"" << event << "\" after line " << from;
        return trace.size() - 1;
    }
    double Time(size_t line) const { return trace[line].time; }

    std::vector<ScenarioTrace::Line> trace;
};

TEST_F(DemoScene, TheDemoTreeIsShownLineByLineAndChoiceByChoice) {
    trace = RunDemo();
    ASSERT_FALSE(trace.empty());
    for (const auto& l : trace)
        EXPECT_FALSE(l.event.starts_with("warn")) << l.time << " " << l.event;

    // The tap at 2 s shows the whole typed line; the final delay follows.
    const size_t whole = Find("text actorSpeech Hello, friend! I type my words, one by one.");
    EXPECT_LT(Time(whole), 2.2);
    const size_t voiced = Find("text actorSpeech And this line has my voice.", whole);
    EXPECT_NEAR(Time(voiced) - Time(whole), 1.2 + 2.0 / 30, 0.04);

    // The fruit choice under its question; a tap on "Bananas" before the countdown ends.
    const size_t fruit = Find("text label I do not know", voiced);
    const size_t bananas = Find("text actorSpeech Bananas are yellow and sweet!", fruit);
    EXPECT_LT(Time(bananas) - Time(fruit), 8);
    const size_t again = Find("text label Yes", bananas);

    // Started over; untouched, the fruit choice takes its last option when its 8 s are up.
    const size_t second = Find("text label I do not know", Find("text actorSpeech Hello, friend!", again));
    const size_t timedOut = Find("hide optionsGroup", second);
    EXPECT_NEAR(Time(timedOut) - Time(second), 8, 0.04);
    const size_t unsure = Find("text actorSpeech That is fine. We can taste them together.", timedOut);
    Find("text actorSpeech Bye bye!", Find("text label No", unsure));
    EXPECT_EQ(trace.back().event, "hide subtitlesGroup");
}

// Where the chat manager speaks the lines, a presenter would say each one a second time and
// answer every request twice.
TEST(PresenterPlacement, OnlyTheDemoSceneHoldsAPresenter) {
    const fs::path pack(ZANDOR_CONTENT_DIR);
    for (const char* folder : {"Scenes", "Templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(pack / folder)) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "DialogueDemo.json")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str().find("\"DialogueUGUI\""), std::string::npos) << entry.path();
        }
    }
}

} // namespace
