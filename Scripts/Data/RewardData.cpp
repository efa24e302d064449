#include "Scripts/Data/RewardData.h"

namespace Trevam::Data {

void RewardData::Fields(Engine::FieldVisitor& v) {
    v.Required("XPSocialChat", XPSocialChat);
    v.Required("XPKitchen", XPKitchen);
    v.Required("XPBathroom", XPBathroom);
    v.Required("XPGameChat", XPGameChat);
    v.Required("XPMinigamePerLevel", XPMinigamePerLevel);
    v.Required("RewardSocial", RewardSocial);
    v.Required("RewardKitchen", RewardKitchen);
    v.Required("RewardBathroom", RewardBathroom);
    v.Required("RewardFun", RewardFun);
    v.Required("RewardDailyBonus", RewardDailyBonus);
    // The level bar always shows a next trophy, so there must be one.
    v.AtLeastOne("Trophys", Trophys);
}

void RewardData::Check(const Engine::JsonNode& root) const {
    // The reward manager takes the number of unlocked trophies as the index of the next one,
    // which only holds when they are listed from the cheapest up.
    for (size_t i = 1; i < Trophys.size(); ++i)
        if (Trophys[i]->levelsToUnlock < Trophys[i - 1]->levelsToUnlock)
            root["Trophys"].At(i)["levelsToUnlock"].Fail("trophies must be listed in ascending order of "
                                                         "levelsToUnlock; this one comes after a trophy at " +
                                                         std::to_string(Trophys[i - 1]->levelsToUnlock));
}

} // namespace Trevam::Data
