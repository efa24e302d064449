/*
 * Checks the scenario parser without running a game: text goes in, and either a list of typed
 * lines or a ScenarioError comes out. One test reads a single long script and looks at the fields
 * filled in. The other feeds broken lines one at a time and checks the line number and message of
 * each error.
 */
#include "app/Scenario.h"

#include <gtest/gtest.h>

using App::Scenario;
using App::ScenarioError;
using App::ScenarioLine;

TEST(Scenario, ParsesEveryLineKind) {
    auto s = Scenario::Parse("# comment\n"
                             "wait 1.5\nframes 3\ntap btnChatMusic\ndown 1 2\nmove 3 4\nup 5 6\n"
                             "swipe 1 2 3 4 0.5\nkey escape\nsay yes please\npartial ye\nspeech-error timeout\n"
                             "clock 2026-12-22T08:00:00+01:00\nfocus off\nfocus on\nrestart\nscreenshot out/a.png\n"
                             "type hello there\nkey return\nkey backspace\nuntil anim pet Listening true\n",
                             "s.scn");
    using K = ScenarioLine::Kind;
    std::vector<K> kinds;
    for (auto& l : s.lines) kinds.push_back(l.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Tap, K::Down, K::Move, K::Up, K::Swipe, K::Key, K::Say,
                                     K::Partial, K::SpeechError, K::Clock, K::Focus, K::Focus, K::Restart, K::Screenshot,
                                     K::Type, K::Key, K::Key, K::Until}));
    EXPECT_EQ(s.lines[0].numbers[0], 1.5);
    EXPECT_EQ(s.lines[0].lineNumber, 2);
    EXPECT_EQ(s.lines[8].text, "yes please");
    EXPECT_FALSE(s.lines[12].flag);
    EXPECT_TRUE(s.lines[13].flag);
    EXPECT_EQ(s.lines[16].text, "hello there");
    EXPECT_EQ(s.lines[17].text, "return");
    EXPECT_EQ(s.lines[19].text, "anim pet Listening true");
}

TEST(Scenario, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"wait\n", "takes a number"},
        {"wait abc\n", "expected seconds"},
        {"wait -1\n", "negative"},
        {"frames 1.5\n", "whole number"},
        {"tap\n", "name of an object"},
        {"down 1\n", "X and Y"},
        {"key space\n", "unknown key"},
        {"type\n", "takes a text"},
        {"clock tomorrow\n", "YYYY-MM-DD"},
        {"clock 2026-13-01T00:00:00+00:00\n", "YYYY-MM-DD"},
        {"focus maybe\n", "on or off"},
        {"screenshot shot.jpg\n", ".png"},
        {"dance\n", "unknown command"},
        {"until\n", "beginning of a trace event"},
    };
    for (auto& c : cases) {
        try {
            Scenario::Parse(std::string("wait 1\n\n") + c.text, "bad.scn");
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.line, 3) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file and line.
            EXPECT_EQ(std::string(e.what()).rfind("bad.scn:3:", 0), 0u) << e.what();
        }
    }
}
