/*
 * Loads dialogue trees from JSON written into a test content root and checks what the loader
 * builds or how it refuses. Three rules are fixed here: a malformed tree throws a ContentError
 * with the file, the place and the problem; a clip that is absent costs a warning and marks its
 * node; and jumps by id become indices into the node list. A choice with its own text turns into
 * two nodes, so indices in the list can run ahead of positions in the JSON.
 */
#include "TestContentRoot.h"

#include "engine/core/Log.h"
#include "engine/json/ContentError.h"
#include "engine/resources/Resources.h"
#include "platform/dialogue/DialogueTree.h"

#include <gtest/gtest.h>

using DialogueEngine::DialogueNode;
using DialogueEngine::DialogueTree;

namespace {

class DialogueTreeLoadTest : public ::testing::Test {
protected:
    // These are the files the trees below can refer to and find. Broken.wav exists but holds no
    // sound, so a case can tell a clip that fails to load, which is an error, from one that is
    // absent, which is a warning.
    void SetUp() override {
        content.WriteClip("Voice/Hi");
        content.WriteClip("Songs/Tune");
        content.WritePicture("Pictures/Pet");
        content.WriteText("Voice/Broken.wav", "not a sound");
    }
    TestContentRoot content;
};

TEST_F(DialogueTreeLoadTest, TheExampleTreesLoad) {
    for (const char* name : {"YesNo", "SongAndMore"}) {
        SCOPED_TRACE(name);
        content.AddExampleTree(name);
        auto tree = Engine::Resources::LoadOrThrow<DialogueTree>(std::string("Dialogue/Examples/") + name);
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->Name(), name);
    }
}

TEST_F(DialogueTreeLoadTest, ALineMayBeLeftUnvoicedOnPurpose) {
    // The null is what makes the silence deliberate. Leaving "clip" out altogether is an error,
    // which the "clip missing" case in badTrees checks.
    content.WriteText("Dialogue/Quiet.json", R"({"speakers": {"pet": {"name": "Zandor"}},
        "nodes": [{"kind": "say", "speaker": "pet", "text": "Psst.", "clip": null}]})");
    auto tree = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Quiet");
    ASSERT_EQ(tree->Nodes().size(), 1u);
    EXPECT_EQ(tree->Nodes()[0].line.text, "Psst.");
    EXPECT_FALSE(tree->Nodes()[0].line.audio);
}

TEST_F(DialogueTreeLoadTest, ASpeakerMayNameTheSceneObjectItIs) {
    content.WriteText("Dialogue/Two.json", R"({"speakers": {"pet": {"name": "Zandor", "transform": "Room/Pet"},
        "owl": {"name": "Owl"}},
        "nodes": [{"kind": "say", "speaker": "pet", "text": "Hi.", "clip": null},
                  {"kind": "say", "speaker": "owl", "text": "Hoo.", "clip": null}]})");
    auto tree = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Two");
    ASSERT_EQ(tree->Nodes().size(), 2u);
    EXPECT_EQ(tree->Nodes()[0].line.speaker.transform, "Room/Pet");
    // A speaker without a "transform" gets an empty string. The same empty string written out in
    // the JSON is refused, as the "speaker's object empty" case shows, so an empty value here
    // means that none was given.
    EXPECT_EQ(tree->Nodes()[1].line.speaker.transform, "");
}

// Each case is one tree that must not load; the error names the file and where in it.
struct BadTree {
    const char* name;
    // A bare list is enough for most mistakes, since the test wraps it in a file with a valid
    // speaker. A case about the speakers or the top level has to bring the whole file.
    std::string nodes; // the "nodes" value, or a whole file when it starts with '{'
    // A JSON pointer that must match exactly, or, without a leading slash, text that the reported
    // place must contain.
    const char* where;
    // Only a part of the message, so the wording around it may change without breaking the case.
    const char* problem;
};

// The extra text goes in just before the closing brace, so it must bring its own leading comma:
// Say(R"(, "next": "nowhere")") yields a complete say node with a "next" field.
std::string Say(const std::string& extra = "") {
    return R"({"kind": "say", "text": "Hi", "clip": "Voice/Hi")" + extra + "}";
}

// Apart from the fault it is named for, a case should be valid, or the loader might report
// something else first. The two "never wait" cases are loops in which no node holds the tree up.
// In the second, the line at index 1 and the song at index 2 both lack their clips and would be
// passed over, and the song jumps back to the line, so the error names /nodes/1; the line at index
// 0 has its clip and lies outside the loop.
const BadTree badTrees[] = {
    {"syntax", "[" + Say() + ",]", "line 1", "malformed JSON"},
    {"nodes not a list", R"({"nodes": {}})", "/nodes", "expected an array"},
    {"no nodes", "[]", "/nodes", "at least one node"},
    {"node not an object", "[3]", "/nodes/0", "expected an object"},
    {"kind missing", R"([{"text": "Hi"}])", "/nodes/0", "missing field \"kind\""},
    {"unknown kind", R"([{"kind": "sing"}])", "/nodes/0/kind", "unknown node kind \"sing\""},
    {"kind not a string", R"([{"kind": 1}])", "/nodes/0/kind", "expected a string"},
    {"unknown field", "[" + Say(R"(, "txt": "Hi")") + "]", "/nodes/0/txt", "unknown field \"txt\""},
    {"text missing", R"([{"kind": "say", "clip": "Voice/Hi"}])", "/nodes/0", "missing field \"text\""},
    {"text not a string", R"([{"kind": "say", "text": 5, "clip": "Voice/Hi"}])", "/nodes/0/text",
     "expected a string"},
    {"clip missing", R"([{"kind": "say", "text": "Hi"}])", "/nodes/0", "missing field \"clip\""},
    {"clip outside the content", R"([{"kind": "say", "text": "Hi", "clip": "../Voice/Hi"}])", "/nodes/0/clip",
     "not a path inside the content root"},
    {"clip not a sound", R"([{"kind": "say", "text": "Hi", "clip": "Voice/Broken"}])", "/nodes/0/clip",
     "cannot be loaded"},
    {"next names no node", "[" + Say(R"(, "next": "nowhere")") + "]", "/nodes/0/next",
     "no node has the id \"nowhere\""},
    {"id used twice", R"([{"id": "a", "kind": "end"}, {"id": "a", "kind": "end"}])", "/nodes/1/id",
     "the id \"a\" is already used by /nodes/0"},
    {"empty id", R"([{"id": "", "kind": "end"}])", "/nodes/0/id", "must not be empty"},
    {"end with a next", R"([{"kind": "end", "next": "x"}])", "/nodes/0/next", "unknown field"},
    {"option names no node",
     R"([{"kind": "choice", "options": [{"text": "yes"}, {"text": "no", "next": "x"}]}])",
     "/nodes/0/options/1/next", "no node has the id \"x\""},
    {"no options", R"([{"kind": "choice", "options": []}])", "/nodes/0/options", "at least one option"},
    {"options missing", R"([{"kind": "choice"}])", "/nodes/0", "missing field \"options\""},
    {"option without text", R"([{"kind": "choice", "options": [{"next": "x"}]}])", "/nodes/0/options/0",
     "missing field \"text\""},
    {"time limit not a number", R"([{"kind": "choice", "timeLimit": "5", "options": [{"text": "*"}]}])",
     "/nodes/0/timeLimit", "expected a number"},
    {"showLastLine not a boolean", R"([{"kind": "choice", "showLastLine": 1, "options": [{"text": "*"}]}])",
     "/nodes/0/showLastLine", "expected a boolean"},
    {"choice clip without a line", R"([{"kind": "choice", "clip": "Voice/Hi", "options": [{"text": "*"}]}])",
     "/nodes/0/clip", "says no line"},
    {"choice line without clip", R"([{"kind": "choice", "text": "Yes?", "options": [{"text": "*"}]}])",
     "/nodes/0", "missing field \"clip\""},
    {"unknown action", R"([{"kind": "action", "action": "Dance"}])", "/nodes/0/action",
     "unknown action \"Dance\""},
    {"song without clip", R"([{"kind": "action", "action": "PlaySong"}])", "/nodes/0",
     "missing field \"clip\""},
    {"song clip outside the content", R"([{"kind": "action", "action": "PlaySong", "clip": "/Songs/Tune"}])",
     "/nodes/0/clip", "not a path inside the content root"},
    {"random tree with a clip", R"([{"kind": "action", "action": "StartRandomTree", "clip": "Songs/Tune"}])",
     "/nodes/0/clip", "takes no \"clip\""},
    {"actions that never wait",
     R"([{"id": "a", "kind": "action", "action": "PlaySong", "clip": "Songs/Tune"},
         {"kind": "action", "action": "StartRandomTree", "next": "a"}])",
     "/nodes/0", "never wait"},
    {"lines without clips that loop",
     R"([{"kind": "say", "text": "Hi", "clip": "Voice/Hi"},
         {"id": "a", "kind": "say", "text": "Lost", "clip": "Voice/Nobody"},
         {"kind": "action", "action": "PlaySong", "clip": "Songs/None", "next": "a"}])",
     "/nodes/1", "never wait"},
    {"unknown speaker", "[" + Say(R"(, "speaker": "bob")") + "]", "/nodes/0/speaker", "no speaker \"bob\""},
    {"comment not a string", "[" + Say(R"(, "comment": 1)") + "]", "/nodes/0/comment", "expected a string"},
    {"no speaker at all", R"({"nodes": [{"kind": "say", "text": "Hi", "clip": "Voice/Hi"}]})", "/nodes/0",
     "missing field \"speaker\""},
    {"default speaker unknown", R"({"speakers": {}, "speaker": "pet", "nodes": [{"kind": "end"}]})",
     "/speaker", "no speaker \"pet\""},
    {"portrait not found",
     R"({"speakers": {"pet": {"name": "Zandor", "portrait": "Pictures/Nobody"}}, "nodes": [{"kind": "end"}]})",
     "/speakers/pet/portrait", "the portrait \"Pictures/Nobody\" does not exist"},
    {"speaker without name", R"({"speakers": {"pet": {}}, "nodes": [{"kind": "end"}]})", "/speakers/pet",
     "missing field \"name\""},
    {"speaker's object not a string",
     R"({"speakers": {"pet": {"name": "Zandor", "transform": 3}}, "nodes": [{"kind": "end"}]})",
     "/speakers/pet/transform", "expected a string"},
    {"speaker's object empty", R"({"speakers": {"pet": {"name": "Zandor", "transform": ""}}, "nodes": [{"kind": "end"}]})",
     "/speakers/pet/transform", "not a path of a scene object"},
    {"speaker's object a broken path",
     R"({"speakers": {"pet": {"name": "Zandor", "transform": "Pet//Voice"}}, "nodes": [{"kind": "end"}]})",
     "/speakers/pet/transform", "not a path of a scene object"},
    {"unknown top-level field", R"({"nodes": [{"kind": "end"}], "title": "x"})", "/title", "unknown field"},
};

TEST_F(DialogueTreeLoadTest, AMalformedTreeNamesTheFileAndWhereInIt) {
    int n = 0;
    for (const auto& c : badTrees) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own, Case0, Case1 and so on, so no case can be answered
        // with something loaded for an earlier one.
        const std::string path = "Dialogue/Bad/Case" + std::to_string(n++);
        // Naming "pet" as the default speaker lets the nodes leave "speaker" out. The portrait is
        // the picture from SetUp, so this part loads without a complaint of its own.
        const std::string speakers = R"("speakers": {"pet": {"name": "Zandor", "portrait": "Pictures/Pet"}},)"
                                     R"( "speaker": "pet", )";
        // For example, the nodes "[]" become a file with the speakers above and an empty "nodes"
        // list, while a text that starts with a brace is written unchanged.
        content.WriteText(path + ".json", c.nodes.starts_with("{")
                                              ? c.nodes
                                              : "{" + speakers + "\"nodes\": " + c.nodes + "}");
        try {
            Engine::Resources::LoadOrThrow<DialogueTree>(path);
            // Reached only when the load did not throw. ADD_FAILURE lets the loop go on to the
            // next case, but an exception of another type is not caught here and ends the whole
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.file, path + ".json");
            if (std::string(c.where).starts_with("/"))
                EXPECT_EQ(e.where, c.where) << e.what();
            else
                EXPECT_NE(e.where.find(c.where), std::string::npos) << e.what();
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(DialogueTreeLoadTest, AClipMissingFromThePackCostsOnlyItsNode) {
    // The first clip exists and the other three do not, one for each kind of node that can carry a
    // clip.
    content.WriteText("Dialogue/Lost.json", R"({"speakers": {"pet": {"name": "Zandor"}}, "speaker": "pet",
        "nodes": [
          {"kind": "say", "text": "Hi", "clip": "Voice/Hi"},
          {"kind": "say", "text": "Lost", "clip": "Voice/Nobody"},
          {"kind": "choice", "text": "Yes?", "clip": "Voice/Gone", "options": [{"text": "yes"}]},
          {"kind": "action", "action": "PlaySong", "clip": "Songs/None"}
        ]})");
    std::vector<std::string> warnings;
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Warning) warnings.push_back(text);
    });
    auto tree = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Lost");
    // The sink writes to a local vector, so it is removed before the first ASSERT, which could
    // leave the function early and keep a sink that refers to a dead variable.
    Engine::Log::RemoveSink(sink);
    ASSERT_TRUE(tree);
    const auto& nodes = tree->Nodes();
    // Four nodes in the JSON become five: the choice is split into a line that asks "Yes?" and the
    // options that follow it.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[0].missingClip, "");
    EXPECT_EQ(nodes[1].missingClip, "Voice/Nobody");
    EXPECT_EQ(nodes[2].missingClip, "Voice/Gone") << "the choice's own line";
    EXPECT_EQ(nodes[3].kind, DialogueNode::Kind::Choice);
    EXPECT_EQ(nodes[3].missingClip, "") << "the options are still offered";
    // The song is the fourth node in the JSON but has index 4 here, because the split choice
    // before it takes two places.
    EXPECT_EQ(nodes[4].missingClip, "Songs/None");

    ASSERT_EQ(warnings.size(), 3u);
    // Warnings use positions in the JSON, not indices in the loaded list: the song at nodes[4] is
    // reported as /nodes/3/clip, where an author would look for it.
    for (auto [warning, where] :
         {std::pair{warnings[0], "/nodes/1/clip"}, std::pair{warnings[1], "/nodes/2/clip"},
          std::pair{warnings[2], "/nodes/3/clip"}}) {
        EXPECT_NE(warning.find("Dialogue/Lost.json"), std::string::npos) << warning;
        EXPECT_NE(warning.find(where), std::string::npos) << warning;
        EXPECT_NE(warning.find("does not exist"), std::string::npos) << warning;
    }
}

TEST_F(DialogueTreeLoadTest, JumpsMayPointForwardAndChoicesFallThrough) {
    content.WriteText("Dialogue/Jumps.json", R"({"speakers": {"pet": {"name": "Zandor"}}, "speaker": "pet",
        "nodes": [
          {"kind": "say", "text": "One", "clip": "Voice/Hi", "next": "three"},
          {"kind": "choice", "text": "Two?", "clip": "Voice/Hi", "options": [{"text": "*"}, {"text": "x", "next": "three"}]},
          {"id": "three", "kind": "say", "text": "Three", "clip": "Voice/Hi"}
        ]})");
    auto tree = Engine::Resources::LoadOrThrow<DialogueTree>("Dialogue/Jumps");
    const auto& nodes = tree->Nodes();
    // A choice that asks its own question is a line followed by the options.
    ASSERT_EQ(nodes.size(), 4u);
    // "three" stands at position 2 in the JSON, but the choice before it takes indices 1 and 2, so
    // the jump has to be resolved to 3 after the split.
    EXPECT_EQ(nodes[0].next, 3);
    EXPECT_EQ(nodes[1].kind, DialogueNode::Kind::Say);
    // The question leads on to its own options at index 2.
    EXPECT_EQ(nodes[1].next, 2);
    EXPECT_EQ(nodes[2].kind, DialogueNode::Kind::Choice);
    // This option has no "next" and falls through to the node after the choice. The other one
    // names that node by id, so both arrive at 3 by different ways.
    EXPECT_EQ(nodes[2].options[0].next, 3);
    EXPECT_EQ(nodes[2].options[1].next, 3);
    // The last node has neither a "next" nor a node behind it to fall through to.
    EXPECT_EQ(nodes[3].next, DialogueNode::EndOfTree);
}

} // namespace
