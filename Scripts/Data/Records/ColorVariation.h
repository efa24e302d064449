#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zandor::Data {

// A colour an item can be shown in, with its spoken word. The records are shared: the
// Match game numbers them on the content itself for each board it builds.
class ColorVariation {
public:
    std::string id;
    Engine::Color color;
    std::shared_ptr<Engine::AudioClip> audio; // said before the item word
    int32_t currentRotationIndex = 0;         // run time, written by Match

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
