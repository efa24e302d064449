/*
 * Binds the pet's decay rates and gains to keys of the same names. All are marked as required, so
 * the zeros in the class are starting values and not a substitute for content.
 */
#include "Scripts/Data/PetData.h"

namespace Trevam::Data {

void PetData::Fields(Engine::FieldVisitor& v) {
    v.Required("StatSocialDecayRate", StatSocialDecayRate);
    v.Required("StatFunDecayRate", StatFunDecayRate);
    v.Required("StatHungerDecayRate", StatHungerDecayRate);
    v.Required("StatBathDecayRate", StatBathDecayRate);
    v.Required("GainPerSocialChat", GainPerSocialChat);
    v.Required("GainPerKitchen", GainPerKitchen);
    v.Required("GainPerBathroom", GainPerBathroom);
    v.Required("GainPerGameChat", GainPerGameChat);
    v.Required("GainPerMinigamePerLevel", GainPerMinigamePerLevel);
}

} // namespace Trevam::Data
