#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace Trevam::Items {

// A food of the catalogue, with its spoken word.
class ItemFood {
public:
    std::string id;
    std::shared_ptr<Engine::Template> objFood;
    std::shared_ptr<Engine::AudioClip> audio;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
