#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace Zandor::Data {

// A food of the kitchen, with the pet's line asking for it.
class KitchenFood {
public:
    std::string id;
    std::shared_ptr<Engine::Template> objFood;
    std::shared_ptr<Engine::AudioClip> audio;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
