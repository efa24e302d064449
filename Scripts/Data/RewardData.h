#pragma once
#include "Scripts/Data/ContentDatabase.h"
#include "Scripts/Data/Records/TrophyData.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <vector>

namespace Trevam::Data {

// Experience per caring action, the daily rewards, and the trophies.
class RewardData : public ContentDatabase<RewardData> {
public:
    static constexpr const char* TypeName = "RewardData";
    static constexpr const char* Path = "Config/RewardData";

    float XPSocialChat = 0;
    float XPKitchen = 0;
    float XPBathroom = 0;
    float XPGameChat = 0;
    float XPMinigamePerLevel = 0;
    float RewardSocial = 0;
    float RewardKitchen = 0;
    float RewardBathroom = 0;
    float RewardFun = 0;
    float RewardDailyBonus = 0;
    // In ascending order of levelsToUnlock, which the unlock count relies on.
    std::vector<std::shared_ptr<Zandor::Data::TrophyData>> Trophys;

    const std::vector<std::shared_ptr<Zandor::Data::TrophyData>>& TrophysData() const { return Trophys; }

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& root) const;
};

} // namespace Trevam::Data
