// The builder of scenes and templates: the objects, their components' fields, references by
// path and placed templates, built and thrown away again unwoken.
#include "FuzzContent.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzContent::Prepare();
    try {
        Engine::ObjectBuilder::BuildScene(
            Engine::JsonNode::ParseText(FuzzContent::Text(data, size), "Scenes/Fuzz.json"));
    } catch (const Engine::ContentError&) {
    }
    Engine::World::Instance().Clear();
    return 0;
}
