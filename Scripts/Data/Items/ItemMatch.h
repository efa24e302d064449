#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"

#include <memory>
#include <string>

namespace Trevam::Items {

// A picture, the outline it is matched to, and its spoken word.
class ItemMatch {
public:
    std::string id;
    std::shared_ptr<Engine::Sprite> spriteMain;
    std::shared_ptr<Engine::Sprite> spriteMatch;
    std::shared_ptr<Engine::AudioClip> audio;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
