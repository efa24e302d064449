#pragma once
#include "Scripts/Data/Records/TrophyData.h"
#include "Scripts/Data/RewardData.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Zandor::Managers {

class GUIManager;

// The player's progress: the experience total, the once-a-day reward of each need, the daily
// quest and the next trophy to unlock.
class RewardManager : public Engine::Component {
public:
    // Where a need gain and its experience come from.
    enum class XPType : int32_t {
        SocialChat = 0,
        Kitchen = 1,
        Bathroom = 2,
        GameChat = 3,
        MinigameLevel = 4,
    };

    static RewardManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The experience total; setting it saves it, moves the next trophy on as far as the total
    // reaches and raises OnLevelUpdated. It grows when an award is made, before its star has
    // reached the level bar: the HUD shows it as the stars land.
    float Level() const { return currentLevel; }
    void SetLevel(float value);

    void AddLevel(XPType status, int sessions = 1);

    bool CheckForRewardSocial();
    bool CheckForRewardHunger();
    bool CheckForRewardBathroom();
    bool CheckForRewardFun();
    // One need's daily reward: paid with its star and sound, remembered for today, and
    // counted towards the daily quest.
    bool CheckForReward(StatusBar::Status need);
    // Whether today's reward of a need is still to be given.
    bool& AllowReward(StatusBar::Status need);

    void AddStepToDailyReward();
    void CheckForDailyQuest();

    void LoadAwardStatus(const std::string& prefKey, bool& availability);
    void LoadTrophies();
    void SetNextTrophyToUnlock();

    int CurrentTrophyLevel() const { return CurrentTrophyLevel(nextTrophyIndex); }
    int NextTrophyLevel() const { return NextTrophyLevel(nextTrophyIndex); }
    int NextTrophyIndex() const { return nextTrophyIndex; }
    std::shared_ptr<Zandor::Data::TrophyData> NextTrophyData() const { return NextTrophyData(nextTrophyIndex); }
    // The same for a next trophy other than the saved total's: the level bar's, which moves on
    // one trophy at a time as the stars land.
    int CurrentTrophyLevel(int index) const;
    int NextTrophyLevel(int index) const;
    std::shared_ptr<Zandor::Data::TrophyData> NextTrophyData(int index) const;
    // How many trophies a total has unlocked: the index of the first one still locked.
    int TrophiesUnlockedBy(float level) const;

    bool allowRewardDailyQuest = false;
    bool allowRewardStatusSocial = false;
    bool allowRewardStatusHunger = false;
    bool allowRewardStatusBathroom = false;
    bool allowRewardStatusFun = false;
    int32_t dailyRewardCon = 0; // daily rewards given in this run while the quest was open
    float currentLevel = 0;
    Engine::Event<> OnLevelUpdated;
    std::shared_ptr<Trevam::Data::RewardData> rewardDB;
    int32_t nextTrophyIndex = 0;

    static inline RewardManager* instance = nullptr;

private:
    // Adds an award to the total at once, so that it is saved with the next save of the needs
    // however soon the game ends, and sends its star off from the bar.
    void Award(bool completed, StatusBar* bar, float amount);
    int TrophyCount() const;
};

} // namespace Zandor::Managers

template <> struct Engine::EnumNames<Zandor::Managers::RewardManager::XPType> {
    static constexpr std::array names{"SocialChat", "Kitchen", "Bathroom", "GameChat", "MinigameLevel"};
};
