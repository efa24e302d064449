#include "Scripts/Data/RewardData.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Data {

void RewardData::Read(const Engine::JsonNode& root) {
    root.CheckKeys({"XPSocialChat", "XPKitchen", "XPBathroom", "XPGameChat", "XPMinigamePerLevel",
                    "RewardSocial", "RewardKitchen", "RewardBathroom", "RewardFun", "RewardDailyBonus",
                    "Trophys"});
    XPSocialChat = root.Require<float>("XPSocialChat");
    XPKitchen = root.Require<float>("XPKitchen");
    XPBathroom = root.Require<float>("XPBathroom");
    XPGameChat = root.Require<float>("XPGameChat");
    XPMinigamePerLevel = root.Require<float>("XPMinigamePerLevel");
    RewardSocial = root.Require<float>("RewardSocial");
    RewardKitchen = root.Require<float>("RewardKitchen");
    RewardBathroom = root.Require<float>("RewardBathroom");
    RewardFun = root.Require<float>("RewardFun");
    RewardDailyBonus = root.Require<float>("RewardDailyBonus");
    // The level bar always shows a next trophy, so there must be one.
    Trophys =
        ContentReader::Records<Zandor::Data::TrophyData>(root, "Trophys", ContentReader::Count::AtLeastOne);
    // The reward manager takes the number of unlocked trophies as the index of the next one,
    // which only holds when they are listed from the cheapest up.
    for (size_t i = 1; i < Trophys.size(); ++i)
        if (Trophys[i]->levelsToUnlock < Trophys[i - 1]->levelsToUnlock)
            root["Trophys"].At(i)["levelsToUnlock"].Fail("trophies must be listed in ascending order of "
                                                         "levelsToUnlock; this one comes after a trophy at " +
                                                         std::to_string(Trophys[i - 1]->levelsToUnlock));
}

} // namespace Trevam::Data
