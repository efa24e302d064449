/*
 * Turns a parsed JSON tree into a flat vector of nodes whose jumps are indices into that same
 * vector. TreeReader first collects the speakers, then gives every file entry its index, then
 * builds the nodes, and last looks for loops that would never wait. The order matters, because
 * lines look up speakers and jumps look up indices that an earlier step has filled in. An error
 * leaves by exception before a DialogueTree is constructed, so no half-read tree reaches the
 * caller.
 */
#include "platform/dialogue/DialogueTree.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/json/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

#include <map>
#include <optional>
#include <set>

namespace DialogueEngine {

using Engine::JsonNode;
using Json = nlohmann::json;

namespace {

// Loads a clip or a picture named at `at`. A badly formed path or a damaged file is an error
// of the tree, reported where the tree names it; a file that does not exist gives nothing.
template <typename T> std::shared_ptr<T> TryLoadAsset(const JsonNode& at, const char* what) {
    auto path = at.As<std::string>();
    if (!Engine::Resources::IsSafePath(path))
        at.Fail(std::string("the ") + what + " path \"" + path + "\" is not a path inside the content root");
    // Catching the loader's error and failing through the JSON node makes the report point at the
    // place in the tree that names the asset, with the loader's own message kept in brackets.
    try {
        return Engine::Resources::LoadOrThrow<T>(path);
    } catch (const Engine::ContentError& e) {
        at.Fail(std::string("the ") + what + " \"" + path + "\" cannot be loaded (" + e.what() + ")");
    }
}

// For assets a tree can't do without, such as portraits: the null that TryLoadAsset gives for a
// file that does not exist becomes an error here.
template <typename T> std::shared_ptr<T> LoadAsset(const JsonNode& at, const char* what) {
    auto asset = TryLoadAsset<T>(at, what);
    if (!asset) at.Fail(std::string("the ") + what + " \"" + at.As<std::string>() + "\" does not exist");
    return asset;
}

// A recording that was never made costs only the node that needs it, which the runner then
// skips: the rest of the chat still works. Returns the clip, or nothing with its path in `missing`.
std::shared_ptr<Engine::AudioClip> LoadClipOrSkip(const JsonNode& at, std::string& missing) {
    auto clip = TryLoadAsset<Engine::AudioClip>(at, "clip");
    if (!clip) {
        // Set only when the file does not exist, so an empty string means nothing was lost. Waits
        // depends on that to tell a skipped line from an unvoiced one.
        missing = at.As<std::string>();
        Engine::Log::Warning("DialogueTree: " + at.File() + ": " + at.Where() + ": the clip \"" + missing +
                             "\" does not exist; that node will be skipped");
    }
    return clip;
}

void CheckComment(const JsonNode& object) {
    if (auto comment = object.Find("comment")) comment->Expect(Json::value_t::string, "a string");
}

// Called for each entry by both IndexNodes and ReadNode, so an unknown kind already fails in the
// first pass, before any node's clip is loaded.
DialogueNode::Kind ReadKind(const JsonNode& node) {
    auto at = node["kind"];
    auto kind = at.As<std::string>();
    if (kind == "say") return DialogueNode::Kind::Say;
    if (kind == "choice") return DialogueNode::Kind::Choice;
    if (kind == "action") return DialogueNode::Kind::Action;
    if (kind == "end") return DialogueNode::Kind::End;
    at.Fail("unknown node kind \"" + kind + "\" (expected say, choice, action or end)");
}

DialogueAction ReadAction(const JsonNode& at) {
    auto name = at.As<std::string>();
    if (name == "PlaySong") return DialogueAction::PlaySong;
    if (name == "StartRandomTree") return DialogueAction::StartRandomTree;
    at.Fail("unknown action \"" + name + "\" (expected PlaySong or StartRandomTree)");
}

// Holds the state of a single load. The fields fill up as Read goes along and the nodes are moved
// out at the end, so a reader serves for one Read. It keeps only a reference to the root, which
// must outlive it.
class TreeReader {
public:
    explicit TreeReader(const JsonNode& root) : root(root) {}

    std::vector<DialogueNode> Read() {
        root.CheckKeys({"speakers", "speaker", "nodes", "comment"});
        CheckComment(root);
        ReadSpeakers();
        auto list = root["nodes"];
        list.Expect(Json::value_t::array, "an array");
        if (list.Size() == 0) list.Fail("a tree needs at least one node");
        entries = list.Elements();
        // Has to cover all entries before the first ReadNode, which needs the index of the entry
        // after its own as well as those of its jump targets.
        IndexNodes();
        for (size_t i = 0; i < entries.size(); ++i)
            ReadNode(i);
        // Runs last because it follows next through the finished vector, where every index has its
        // node.
        CheckWaitlessLoops();
        // nodes is a member, so without the move the return would copy the whole vector.
        return std::move(nodes);
    }

private:
    void ReadSpeakers() {
        if (auto speakers = root.Find("speakers")) {
            for (auto& [id, entry] : speakers->Members()) {
                entry.CheckKeys({"name", "portrait", "transform", "comment"});
                CheckComment(entry);
                DialogueSpeaker speaker;
                speaker.name = entry.Require<std::string>("name");
                if (auto portrait = entry.Find("portrait"))
                    speaker.portrait = LoadAsset<Engine::Sprite>(*portrait, "portrait");
                // Only the form of the path is checked here. Whether an object stands there is
                // found out by FindTransform when it is called, since the scene may differ each
                // time.
                if (auto object = entry.Find("transform")) {
                    speaker.transform = object->As<std::string>();
                    const auto& path = speaker.transform;
                    // "Pet" and "Pet/Voice" pass; "", "/Pet", "Pet/" and "Pet//Voice" fail, as
                    // each has an empty name in it.
                    if (path.empty() || path.front() == '/' || path.back() == '/' ||
                        path.find("//") != std::string::npos)
                        object->Fail("\"" + path + "\" is not a path of a scene object (\"Pet/Voice\")");
                }
                speakersById[id] = speaker;
            }
        }
        // Resolved after the loop, when all declared speakers are in the map, so the default may
        // name any one of them.
        if (auto fallback = root.Find("speaker")) defaultSpeaker = FindSpeaker(*fallback);
    }

    DialogueSpeaker FindSpeaker(const JsonNode& at) const {
        auto id = at.As<std::string>();
        auto it = speakersById.find(id);
        if (it == speakersById.end()) at.Fail("no speaker \"" + id + "\" is declared in /speakers");
        return it->second;
    }

    // First pass: where each file node lands among the loaded nodes, and which ids exist,
    // so that a jump may name a node further down.
    void IndexNodes() {
        std::map<std::string, std::string> idPointers;
        for (auto& entry : entries) {
            auto kind = ReadKind(entry);
            // Taken before count grows, so it is the entry's first slot. For a say, a choice with
            // text and another say, firstIndex becomes 0, 1, 3 and count ends at 4.
            firstIndex.push_back(static_cast<int>(count));
            // A choice that asks its own question is said as a line first, then offered.
            count += kind == DialogueNode::Kind::Choice && entry.Has("text") ? 2 : 1;
            if (auto idNode = entry.Find("id")) {
                auto id = idNode->As<std::string>();
                if (id.empty()) idNode->Fail("an id must not be empty");
                if (auto seen = idPointers.find(id); seen != idPointers.end())
                    idNode->Fail("the id \"" + id + "\" is already used by " + seen->second);
                idPointers[id] = entry.Where();
                // For a choice with its own text this is the index of the question line, so a jump
                // to the id says the question again before offering the options.
                indexById[id] = firstIndex.back();
            }
        }
    }

    int Target(const JsonNode& at) const {
        auto id = at.As<std::string>();
        auto it = indexById.find(id);
        if (it == indexById.end()) at.Fail("no node has the id \"" + id + "\"");
        return it->second;
    }

    // A given next wins over list order; without one the caller's fallThrough is used, which may
    // be EndOfTree.
    int NextOf(const JsonNode& entry, int fallThrough) const {
        auto next = entry.Find("next");
        return next ? Target(*next) : fallThrough;
    }

    DialogueLine ReadLine(const JsonNode& entry, std::string& missingClip) const {
        DialogueLine line;
        line.text = entry.Require<std::string>("text");
        auto clip = entry["clip"];
        // A null clip leaves both audio and missingClip empty, so the line still counts as one
        // that is said.
        if (!clip.IsNull()) line.audio = LoadClipOrSkip(clip, missingClip);
        if (auto speaker = entry.Find("speaker"))
            line.speaker = FindSpeaker(*speaker);
        else if (defaultSpeaker)
            line.speaker = *defaultSpeaker;
        else
            entry.Fail("missing field \"speaker\", and the tree names no default \"speaker\"");
        return line;
    }

    // Must be called in file order: it appends one or two nodes, and their positions have to match
    // what IndexNodes counted.
    void ReadNode(size_t i) {
        const auto& entry = entries[i];
        // Goes through firstIndex because i + 1 is an entry number, not a node index. In a list of
        // say, choice with text, say, the choice is entry 1 and falls through to node 3.
        const int fallThrough = i + 1 < entries.size() ? firstIndex[i + 1] : DialogueNode::EndOfTree;
        CheckComment(entry);
        DialogueNode node;
        node.kind = ReadKind(entry);
        node.pointer = entry.Where();
        switch (node.kind) {
        case DialogueNode::Kind::Say:
            entry.CheckKeys({"id", "kind", "speaker", "text", "clip", "next", "comment"});
            node.line = ReadLine(entry, node.missingClip);
            node.next = NextOf(entry, fallThrough);
            break;
        case DialogueNode::Kind::Choice:
            entry.CheckKeys(
                {"id", "kind", "speaker", "text", "clip", "options", "timeLimit", "showLastLine", "comment"});
            if (entry.Has("text")) {
                DialogueNode question;
                question.kind = DialogueNode::Kind::Say;
                question.pointer = node.pointer;
                question.line = ReadLine(entry, question.missingClip);
                // The question is about to take slot nodes.size(), and the choice is pushed right
                // after it. With one node loaded so far, the question becomes node 1 and its next
                // is 2.
                question.next = static_cast<int>(nodes.size()) + 1;
                nodes.push_back(std::move(question));
            } else {
                for (const char* key : {"clip", "speaker"})
                    if (auto stray = entry.Find(key))
                        stray->Fail(std::string("a choice without \"text\" says no line, so it takes no \"") +
                                    key + "\"");
            }
            // An option without its own next continues at the entry after the choice, the same
            // place a say node there would go.
            ReadOptions(entry, node, fallThrough);
            node.timeLimit = entry.Get<float>("timeLimit", 0.0f);
            node.showLastLine = entry.Get<bool>("showLastLine", false);
            break;
        case DialogueNode::Kind::Action:
            entry.CheckKeys({"id", "kind", "action", "clip", "next", "comment"});
            node.action = ReadAction(entry["action"]);
            if (node.action == DialogueAction::PlaySong)
                node.clip = LoadClipOrSkip(entry["clip"], node.missingClip);
            else if (auto stray = entry.Find("clip"))
                stray->Fail("StartRandomTree takes no \"clip\"");
            node.next = NextOf(entry, fallThrough);
            break;
        case DialogueNode::Kind::End:
            entry.CheckKeys({"id", "kind", "comment"});
            break;
        }
        nodes.push_back(std::move(node));
    }

    void ReadOptions(const JsonNode& entry, DialogueNode& node, int fallThrough) const {
        auto options = entry["options"];
        options.Expect(Json::value_t::array, "an array");
        if (options.Size() == 0) options.Fail("a choice needs at least one option");
        for (auto& option : options.Elements()) {
            option.CheckKeys({"text", "next", "comment"});
            CheckComment(option);
            node.options.push_back({option.Require<std::string>("text"), NextOf(option, fallThrough)});
        }
    }

    // Actions and skipped lines do not wait, so a loop made of them alone would hang the game
    // on its first run.
    static bool Waits(const DialogueNode& node) {
        if (node.kind == DialogueNode::Kind::Action) return false;
        // An unvoiced line has no missingClip and so waits; only a line whose recording does not
        // exist is passed over.
        if (node.kind == DialogueNode::Kind::Say) return node.missingClip.empty();
        return true;
    }

    // Follows next from every node for as long as the nodes don't wait. Such nodes have a single
    // successor, so a plain walk covers every path, and meeting an index twice proves a loop. With
    // actions 0 to 1, 1 to 2 and 2 back to 1, the walk from 0 sees 0, 1, 2 and then 1 again, and
    // the error points at node 1.
    void CheckWaitlessLoops() const {
        for (size_t start = 0; start < nodes.size(); ++start) {
            std::set<int> seen;
            for (int at = static_cast<int>(start); at != DialogueNode::EndOfTree && !Waits(nodes[at]);
                 at = nodes[at].next) {
                if (!seen.insert(at).second)
                    throw Engine::ContentError(root.File(), nodes[at].pointer,
                                               "the nodes from here on loop back without a line that is said "
                                               "or a choice, so the tree would never wait");
            }
        }
    }

    const JsonNode& root;
    std::map<std::string, DialogueSpeaker> speakersById;
    std::optional<DialogueSpeaker> defaultSpeaker;
    std::vector<JsonNode> entries;
    // One element per file entry, while nodes may hold more because of the added question lines.
    std::vector<int> firstIndex;
    // Loaded nodes counted so far in the first pass, before any of them exist.
    size_t count = 0;
    std::map<std::string, int> indexById;
    std::vector<DialogueNode> nodes;
};

} // namespace

// The name is built from the parameter before it is moved away. Members are initialised in the
// order the class declares them, so name must stay declared ahead of resourcePath.
DialogueTree::DialogueTree(std::string resourcePath, std::vector<DialogueNode> nodes)
    : name(std::filesystem::path(resourcePath).filename().string()), resourcePath(std::move(resourcePath)),
      nodes(std::move(nodes)) {
}

std::shared_ptr<DialogueTree> DialogueTree::LoadResource(const std::filesystem::path& file,
                                                         const std::string& resourcePath) {
    // The second argument is the resource path with its extension, such as
    // "Dialogue/Bike/Bike1.json", while the tree itself keeps the path without it.
    return FromJson(JsonNode::ParseFile(file, resourcePath + ResourceExtension), resourcePath);
}

std::shared_ptr<DialogueTree> DialogueTree::FromJson(const JsonNode& root, std::string resourcePath) {
    // If Read throws, make_shared is never entered. The temporary reader lives until the end of
    // the statement, and root belongs to the caller.
    return std::make_shared<DialogueTree>(std::move(resourcePath), TreeReader(root).Read());
}

} // namespace DialogueEngine
