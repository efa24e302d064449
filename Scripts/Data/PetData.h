#pragma once
#include "Scripts/Data/ContentDatabase.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

namespace Trevam::Data {

// How fast the pet's needs fall (per second, negative to fall; needs run from 0 to 100) and
// how much each caring action raises them.
class PetData : public ContentDatabase<PetData> {
public:
    static constexpr const char* TypeName = "PetData";
    static constexpr const char* Path = "Config/PetData";

    float StatSocialDecayRate = 0;
    float StatFunDecayRate = 0;
    float StatHungerDecayRate = 0;
    float StatBathDecayRate = 0;
    float GainPerSocialChat = 0;
    float GainPerKitchen = 0;
    float GainPerBathroom = 0;
    float GainPerGameChat = 0;
    float GainPerMinigamePerLevel = 0;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Data
