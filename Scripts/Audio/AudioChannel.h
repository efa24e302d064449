#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <string>

namespace Trevam::Audio {

// One numbered channel of sound sources; its index in the channel table is its number.
class AudioChannel {
public:
    std::string name;
    int32_t size = 1;         // sound sources in the channel
    bool loop = false;        // every source loops its clip
    bool ignorePause = false; // keeps sounding through a pause and is left alone by a reset

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Trevam::Audio
