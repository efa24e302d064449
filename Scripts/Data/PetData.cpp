#include "Scripts/Data/PetData.h"

namespace Trevam::Data {

void PetData::Read(const Engine::JsonNode& root) {
    root.CheckKeys({"StatSocialDecayRate", "StatFunDecayRate", "StatHungerDecayRate", "StatBathDecayRate",
                    "GainPerSocialChat", "GainPerKitchen", "GainPerBathroom", "GainPerGameChat",
                    "GainPerMinigamePerLevel"});
    StatSocialDecayRate = root.Require<float>("StatSocialDecayRate");
    StatFunDecayRate = root.Require<float>("StatFunDecayRate");
    StatHungerDecayRate = root.Require<float>("StatHungerDecayRate");
    StatBathDecayRate = root.Require<float>("StatBathDecayRate");
    GainPerSocialChat = root.Require<float>("GainPerSocialChat");
    GainPerKitchen = root.Require<float>("GainPerKitchen");
    GainPerBathroom = root.Require<float>("GainPerBathroom");
    GainPerGameChat = root.Require<float>("GainPerGameChat");
    GainPerMinigamePerLevel = root.Require<float>("GainPerMinigamePerLevel");
}

} // namespace Trevam::Data
