#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Trevam::Items {

// A medal and the level that earns it.
class MedalData {
public:
    std::string id;
    std::shared_ptr<Engine::Sprite> sprite;
    int32_t levelAmount = 0;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
