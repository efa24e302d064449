#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"

#include <memory>
#include <string>

namespace Trevam::Items {

// A picture and its spoken word, for the Memory catalogue.
class ItemMemory {
public:
    std::string id;
    std::shared_ptr<Engine::Sprite> sprite;
    std::shared_ptr<Engine::AudioClip> audio;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
