#pragma once
#include "engine/json/JsonNode.h"
#include "platform/dialogue/DialogueNode.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace DialogueEngine {

// A dialogue tree from the content pack ("Dialogue/Bike/Bike1" is Dialogue/Bike/Bike1.json).
// A tree either loads whole, with every clip, portrait and jump resolved, or not at all: a
// malformed file throws Engine::ContentError naming the file and the JSON pointer. The one
// exception is a clip that is not in the content pack: the tree loads with a warning naming
// the file and the pointer, and the line (or song) that needs the clip is skipped when run.
//
// The format, written by hand:
//   {
//     "speakers": { "pet": { "name": "Zandor", "portrait": "Pictures/Portraits/Pet" } },
//     "speaker": "pet",
//     "nodes": [
//       { "kind": "say", "text": "I have a new bike!", "clip": "Audio/Voice/Bike1_1" },
//       { "kind": "choice", "text": "Do you have a bike?", "clip": "Audio/Voice/Bike1_2",
//         "options": [ { "text": "yes", "next": "yes" }, { "text": "no", "next": "no" } ] },
//       { "id": "yes", "kind": "say", "text": "Cool!", "clip": "Audio/Voice/Bike1_3", "next": "song" },
//       { "id": "no", "kind": "say", "text": "Maybe one day.", "clip": "Audio/Voice/Bike1_4" },
//       { "id": "song", "kind": "action", "action": "PlaySong", "clip": "Audio/Songs/Bike" },
//       { "kind": "end" }
//     ]
//   }
// Nodes run in list order; "next" (on say and action nodes, and on options) jumps to the node
// with that "id". Running past the last node ends the tree, as an "end" node does. A line's
// "speaker" names an entry of "speakers" and defaults to the tree's "speaker". A choice's own
// "text" and "clip" are optional: when given, the line is said before the options are offered.
// "clip" is required on every line so that a forgotten voice is caught; null marks a line
// that is deliberately unvoiced; a clip path that is badly formed or names a damaged file is an
// error, one that names no file at all is the missing recording described above. A choice may also carry
// "timeLimit" (seconds) and "showLastLine". Any object may carry a "comment" string for the author.
class DialogueTree {
public:
    static constexpr const char* ResourceExtension = ".json";
    static std::shared_ptr<DialogueTree> LoadResource(const std::filesystem::path& file,
                                                      const std::string& resourcePath);
    // Reads a parsed tree; clips and portraits are loaded through Engine::Resources.
    static std::shared_ptr<DialogueTree> FromJson(const Engine::JsonNode& root, std::string resourcePath);

    DialogueTree(std::string resourcePath, std::vector<DialogueNode> nodes);

    // The file name without extension, as logs show it.
    const std::string& Name() const { return name; }
    const std::string& ResourcePath() const { return resourcePath; }
    // The first node is where a run starts.
    const std::vector<DialogueNode>& Nodes() const { return nodes; }

private:
    std::string name;
    std::string resourcePath;
    std::vector<DialogueNode> nodes;
};

} // namespace DialogueEngine
