// The chat content of the default pack: every topic has its trees, every line is voiced with
// the words the tree shows, and every choice can be answered by voice.
#include "platform/dialogue/DialogueTree.h"

#include "engine/json/JsonNode.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using DialogueEngine::DialogueNode;
using DialogueEngine::DialogueTree;

// Two levels above the test data: /repo/tests/data gives /repo/content. The template and the voice
// manifest are read from here, while trees and clips come from the built pack.
const std::filesystem::path Source =
    std::filesystem::path(ZANDOR_TEST_DATA).parent_path().parent_path() / "content";

// RESOURCE_PATH | TEXT lines of a voice manifest.
std::map<std::string, std::string> VoiceManifest(const std::filesystem::path& file) {
    std::map<std::string, std::string> lines;
    std::ifstream in(file);
    std::string line;
    const auto trim = [](std::string s) {
        // Only spaces go, not tabs or carriage returns. A string of nothing but spaces is emptied
        // by the first erase; the second search then gives npos, whose + 1 wraps to 0, a valid
        // position in an empty string.
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto bar = line.find('|');
        if (bar == std::string::npos) continue;
        // The first bar splits the line, so the text may hold more bars itself. A path listed
        // twice keeps its later text.
        lines[trim(line.substr(0, bar))] = trim(line.substr(bar + 1));
    }
    return lines;
}

// Reads the chat manager's settings from the source template but makes the pack the resource root,
// so the tests show that the trees the template names load from the pack. Clearing the cache keeps
// one test's trees from the next.
class ChatContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
        auto root =
            Engine::JsonNode::ParseFile(Source / "Templates/MainScene/ChatManager.json", "ChatManager.json");
        // Without a ChatManager component the member stays a null value, which the assertion below
        // reports before a test body reads from it.
        for (auto& component : root["components"].Elements())
            if (component.Require<std::string>("type") == "ChatManager") chatManager = component.Raw();
        ASSERT_TRUE(chatManager.is_object());
    }
    void TearDown() override { Engine::Resources::ClearCache(); }

    // Every tree the chat manager offers, loaded from the pack.
    std::vector<std::shared_ptr<DialogueTree>> AllTrees() const {
        // The key is built from the topic, as treesChatBike from Bike, and at() throws when it is
        // missing, so a lost topic can't pass as an empty one. A tree that doesn't load is
        // reported and left out, so callers get no null pointers.
        std::vector<std::shared_ptr<DialogueTree>> trees;
        for (const char* topic : {"Intro", "Music", "Bike", "Games", "Food", "Animals"})
            for (const auto& path : chatManager.at(std::string("treesChat") + topic)) {
                auto tree = Engine::Resources::Load<DialogueTree>(path.get<std::string>());
                EXPECT_TRUE(tree) << path;
                if (tree) trees.push_back(std::move(tree));
            }
        return trees;
    }

    nlohmann::json chatManager;
};

TEST_F(ChatContentTest, EveryTopicHasItsTreesAndEveryLineIsVoicedAsWritten) {
    const auto voice = VoiceManifest(Source / "media/chat/voice.txt");
    std::set<std::string> songs, options;
    int handovers = 0, yesNo = 0, open = 0;
    for (const char* topic : {"Intro", "Music", "Bike", "Games", "Food", "Animals"}) {
        SCOPED_TRACE(topic);
        const auto& paths = chatManager.at(std::string("treesChat") + topic);
        EXPECT_GE(paths.size(), 3u);
        for (const auto& path : paths) {
            SCOPED_TRACE(path.get<std::string>());
            std::shared_ptr<DialogueTree> tree;
            ASSERT_NO_THROW(tree = Engine::Resources::LoadOrThrow<DialogueTree>(path.get<std::string>()));
            ASSERT_TRUE(tree);
            for (const auto& node : tree->Nodes()) {
                SCOPED_TRACE(node.pointer);
                EXPECT_TRUE(node.missingClip.empty()) << node.missingClip;
                if (node.kind == DialogueNode::Kind::Say) {
                    ASSERT_TRUE(node.line.audio) << "the chat manager voices every line";
                    // The folder comes from the topic and the file from the clip, as in
                    // Audio/Voice/Chat/Bike/Bike1_02, so a clip borrowed from another topic is
                    // looked up under the wrong folder.
                    const auto clip =
                        voice.find("Audio/Voice/Chat/" + std::string(topic) + "/" + node.line.audio->Name());
                    ASSERT_NE(clip, voice.end()) << node.line.audio->Name();
                    EXPECT_EQ(clip->second, node.line.text);
                    EXPECT_GT(node.line.audio->Length(), 0.3f);
                } else if (node.kind == DialogueNode::Kind::Choice) {
                    // A set ignores order and repeats but not case, so an option written "No"
                    // fails here even though listening would accept it. Order matters only for the
                    // last option, which is checked separately below.
                    std::set<std::string> texts;
                    for (const auto& option : node.options)
                        texts.insert(option.text);
                    options.insert(texts.begin(), texts.end());
                    // A true comparison adds 1. The totals at the end keep a pack with hardly any
                    // choices from passing.
                    yesNo += texts == std::set<std::string>{"yes", "no"};
                    open += texts == std::set<std::string>{"*"};
                    EXPECT_TRUE(texts == (std::set<std::string>{"yes", "no"}) ||
                                texts == std::set<std::string>{"*"})
                        << "every choice can be answered by voice";
                    EXPECT_EQ(node.options.back().text == "no" || node.options.back().text == "*", true)
                        << "five failures take the last option: a no, never a yes";
                } else if (node.kind == DialogueNode::Kind::Action) {
                    if (node.action == DialogueEngine::DialogueAction::PlaySong) {
                        ASSERT_TRUE(node.clip);
                        EXPECT_GT(node.clip->Length(), 3.0f);
                        // Collected by name, so one song played by three trees counts once towards
                        // the three needed.
                        songs.insert(node.clip->Name());
                    } else {
                        ++handovers;
                    }
                }
            }
        }
    }
    EXPECT_GE(songs.size(), 3u);
    EXPECT_GE(handovers, 1);
    EXPECT_GE(yesNo, 6);
    EXPECT_GE(open, 3);
}

// The tree goes on the moment its song starts, and the song shares the voice channel with the
// lines: whatever the tree did next would cut it. So a song is the last thing a tree does.
TEST_F(ChatContentTest, NothingFollowsASong) {
    for (const auto& tree : AllTrees()) {
        const auto& nodes = tree->Nodes();
        for (const auto& node : nodes) {
            if (node.kind != DialogueNode::Kind::Action ||
                node.action != DialogueEngine::DialogueAction::PlaySong)
                continue;
            // EndOfTree is tested first because it must not be used as an index. The message below
            // can index with next because it is built only when the check fails, and then next is
            // a real node.
            const bool last = node.next == DialogueNode::EndOfTree ||
                              nodes.at(static_cast<size_t>(node.next)).kind == DialogueNode::Kind::End;
            EXPECT_TRUE(last) << tree->ResourcePath() << " at " << node.pointer
                              << ": the song is followed by "
                              << nodes.at(static_cast<size_t>(node.next)).pointer;
        }
    }
}

} // namespace
