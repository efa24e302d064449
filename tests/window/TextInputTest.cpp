/*
 * Checks the static queue of text edits: the Inject calls put typed text, backspaces and returns
 * in, and Take hands them out as a list while EditLine applies them to a string. Edits count only
 * while SetWanted(true) is in force, so a test switches that on before injecting what it expects
 * back. The fixture resets the shared state around each test.
 */
#include "engine/input/TextInput.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextInput;
using Kind = TextInput::Edit::Kind;

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override { TextInput::Reset(); }
    void TearDown() override { TextInput::Reset(); }
};

TEST_F(TextInputTest, NothingIsKeptWhileNoWidgetWantsText) {
    TextInput::InjectText("early");
    TextInput::InjectSubmit();
    TextInput::SetWanted(true);
    EXPECT_TRUE(TextInput::Take().empty());
    TextInput::InjectText("a");
    TextInput::SetWanted(false); // the box closed before it took the letter
    TextInput::SetWanted(true);
    EXPECT_TRUE(TextInput::Take().empty());
}

TEST_F(TextInputTest, EditsComeInTheOrderTheyHappened) {
    TextInput::SetWanted(true);
    TextInput::InjectText("ye");
    TextInput::InjectBackspace();
    TextInput::InjectText("s");
    TextInput::InjectSubmit();
    // The backspace stays an edit of its own and does not shorten the queued "ye"; the second Take
    // finds nothing because the first emptied the queue.
    const std::vector<TextInput::Edit> expected{
        {Kind::Text, "ye"}, {Kind::Backspace, ""}, {Kind::Text, "s"}, {Kind::Submit, ""}};
    EXPECT_EQ(TextInput::Take(), expected);
    EXPECT_TRUE(TextInput::Take().empty());
}

TEST_F(TextInputTest, EditLineBuildsTheLineAndStopsAtReturn) {
    struct Case {
        const char* what;
        std::string start;
        std::vector<TextInput::Edit> edits;
        std::string line;
        bool submitted;
    };
    // In UTF-8 the accented letter takes two bytes and the emoji four, so a backspace that removed
    // a single byte would leave a broken string and fail the comparison.
    const Case cases[] = {
        {"typing", "", {{Kind::Text, "hel"}, {Kind::Text, "lo"}}, "hello", false},
        {"a backspace takes a whole accented letter", "caf", {{Kind::Text, "é"}, {Kind::Backspace, ""}}, "caf", false},
        {"a backspace takes a whole emoji", "hi🐶", {{Kind::Backspace, ""}}, "hi", false},
        {"a backspace on an empty line", "", {{Kind::Backspace, ""}, {Kind::Text, "a"}}, "a", false},
        {"return completes the line", "", {{Kind::Text, "yes"}, {Kind::Submit, ""}}, "yes", true},
    };
    for (const auto& c : cases) {
        TextInput::Reset();
        TextInput::SetWanted(true);
        for (const auto& e : c.edits) {
            if (e.kind == Kind::Text) TextInput::InjectText(e.text);
            else if (e.kind == Kind::Backspace) TextInput::InjectBackspace();
            else TextInput::InjectSubmit();
        }
        std::string line = c.start;
        EXPECT_EQ(TextInput::EditLine(line), c.submitted) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
    }
}

TEST_F(TextInputTest, WhatFollowsAReturnWaitsForTheNextLine) {
    TextInput::SetWanted(true);
    TextInput::InjectText("yes");
    TextInput::InjectSubmit();
    TextInput::InjectText("no");
    std::string line;
    ASSERT_TRUE(TextInput::EditLine(line));
    EXPECT_EQ(line, "yes");
    // EditLine adds to the string it is given, as the "caf" case shows, so without this the second
    // call would give "yesno".
    line.clear();
    EXPECT_FALSE(TextInput::EditLine(line));
    EXPECT_EQ(line, "no");
}

TEST_F(TextInputTest, ClearingTheWorldForgetsTheBox) {
    TextInput::SetWanted(true);
    TextInput::InjectText("abc");
    Engine::World::Instance().Clear();
    EXPECT_FALSE(TextInput::Wanted());
    EXPECT_TRUE(TextInput::Take().empty());
}

} // namespace
