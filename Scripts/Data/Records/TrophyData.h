#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zandor::Data {

// A trophy and the experience total that unlocks it.
class TrophyData {
public:
    std::string id;
    std::shared_ptr<Engine::Sprite> spriteMain;
    std::shared_ptr<Engine::Sprite> spriteShadow; // shown while locked
    int32_t levelsToUnlock = 0;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
