// The dialogue-tree loader: speakers, lines, choices, actions, jumps and the check for
// loops that never wait.
#include "FuzzContent.h"

#include "engine/json/JsonNode.h"
#include "platform/dialogue/DialogueTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzContent::Prepare();
    try {
        DialogueEngine::DialogueTree::FromJson(
            Engine::JsonNode::ParseText(FuzzContent::Text(data, size), "Dialogue/Fuzz.json"),
            "Dialogue/Fuzz");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
