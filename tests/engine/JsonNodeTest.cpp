/*
 * Checks that ContentError tells an author where content is wrong: by line and column when the
 * text cannot be parsed, by JSON pointer when a parsed value is missing or has the wrong type.
 */
#include "engine/json/JsonNode.h"

#include <gtest/gtest.h>

using Engine::ContentError;
using Engine::JsonNode;

TEST(JsonNode, SyntaxErrorNamesLineAndColumn) {
    try {
        JsonNode::ParseText("{\n  \"a\": 1,\n  \"b\": }\n", "Config/X.json");
        // Reached only if nothing was thrown; without it the test would pass silently.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "Config/X.json");
        EXPECT_NE(e.where.find("line 3"), std::string::npos) << e.what();
    }
}

TEST(JsonNode, ANumberTooLargeForADoubleIsMalformedAndNamesItsPlace) {
    try {
        JsonNode::ParseText("{\n  \"a\": 1,\n  \"b\": 3e99999\n}\n", "Config/X.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "Config/X.json");
        // Column 8 is where the number starts, after two spaces, "b", the colon and a space.
        EXPECT_EQ(e.where, "line 3, column 8") << e.what();
        EXPECT_NE(std::string(e.what()).find("3e99999"), std::string::npos) << e.what();
    }
}

TEST(JsonNode, WrongTypeAndMissingFieldNameThePointer) {
    auto root = JsonNode::ParseText(R"({"levels":[{"n":1},{"n":"two"}],"a/b":{}})", "f.json");
    EXPECT_EQ(root["levels"].At(0).Require<int>("n"), 1);
    try {
        root["levels"].At(1).Require<int>("n");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.where, "/levels/1/n");
    }
    try {
        root["a/b"].Require<int>("x");
        FAIL();
    } catch (const ContentError& e) {
        // A missing field has no place of its own, so the pointer names the object that lacks it.
        // JSON Pointer writes a slash inside a key as ~1.
        EXPECT_EQ(e.where, "/a~1b");
        EXPECT_NE(e.problem.find("missing field \"x\""), std::string::npos);
    }
}
