#pragma once
#include "Scripts/Data/Records/ColorVariation.h"

#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"

#include <memory>
#include <string>

namespace Zandor::Data {

// One vocabulary item of the minigames.
class Item {
public:
    std::string id;
    std::shared_ptr<Engine::Sprite> spriteMain;
    std::shared_ptr<Engine::Sprite> spriteSecondary; // its outline, the target slot in Match
    std::shared_ptr<Engine::Sprite> spriteTint;      // drawn in the colour of the variation
    std::shared_ptr<Engine::AudioClip> audio;        // the spoken word
    float tickRotation = 0;                          // degrees
    // Set only on copies, never on the content's own items.
    std::shared_ptr<ColorVariation> Variation;

    // A copy whose pictures, clip and variation are the same shared objects, so that giving
    // the copy a colour leaves the content untouched.
    std::shared_ptr<Item> Clone() const;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
