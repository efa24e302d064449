#pragma once
#include "engine/json/JsonNode.h"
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

    void Read(const Engine::JsonNode& node);
};

} // namespace Trevam::Items
