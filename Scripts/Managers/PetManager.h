#pragma once
#include "Scripts/Data/PetData.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <cstdint>
#include <memory>


namespace Zandor::Managers {

// The pet's four needs and what the pet is doing: decay over real time (also while the
// application is closed), care gains with their experience and daily rewards, the hunger reminder.
class PetManager : public Engine::Component {
public:
    enum class PetState : int32_t {
        Idle = 0,
        Chating = 1,
        Dancing = 2,
        Eating = 3,
        Bathroom = 4,
        Playing = 5,
    };

    static PetManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;

    PetState CurrentState() const { return currentState; }
    void SetCurrentState(PetState value) { currentState = value; }

    void RefreshStatus();
    void DecayStatus(float elapsedTime);
    void UpdateStatus(float& stat, StatusBar* bar, float updateValue, float elapsedTime = 0);

    void UpdateStatusSocial(RewardManager::XPType xpSource);
    void UpdateStatusHunger(RewardManager::XPType xpSource);
    void UpdateStatusBathroom(RewardManager::XPType xpSource);
    void UpdateStatusFun(RewardManager::XPType xpSource, int sessions = 1);

    void CheckForUpdatedStatus();
    void SaveStatus();

    bool CheckStatusHungerNeed() const { return statusHunger < highStatusTreshold; }
    bool CheckStatusBathroomNeed() const { return statusBathroom < highStatusTreshold; }
    bool CheckStatusFunNeed() const { return statusFun < highStatusTreshold; }

    float alertHungerInterval = 60;
    float lowStatusTreshold = 25;
    float highStatusTreshold = 95;
    float statusSocial = 0;
    float statusHunger = 0;
    float statusBathroom = 0;
    float statusFun = 0;
    float targetStatusSocial = 0;
    float targetStatusHunger = 0;
    float targetStatusBathroom = 0;
    float targetStatusFun = 0;
    float decayTickDelay = 1;
    float conDecayTick = 0;
    float conAlertHunger = 0;
    bool initialized = false;
    std::shared_ptr<Trevam::Data::PetData> petDB;
    int32_t lastAmountSessions = 1;
    RewardManager::XPType lastXPSource = RewardManager::XPType::SocialChat;
    PetState currentState = PetState::Idle;

    static inline PetManager* instance = nullptr;

    // A need, and its pending gain, by the bar that shows it.
    float& Status(StatusBar::Status need);
    float& TargetStatus(StatusBar::Status need);

private:
    // Remembers where the gain came from, adds it to the need's pending gain and applies it
    // at once in the main room.
    void RequestGain(StatusBar::Status need, RewardManager::XPType xpSource, float gain);
    // Gains are settled at once only where the child can see them: in the main room.
    void ApplyGainsInMainRoom();

    // What the pending fun gain was earned with: the kind of play, and the minigame levels
    // reported since the gain was last applied.
    RewardManager::XPType pendingFunSource = RewardManager::XPType::GameChat;
    int32_t pendingFunSessions = 0;
};

} // namespace Zandor::Managers

template <> struct Engine::EnumNames<Zandor::Managers::PetManager::PetState> {
    static constexpr std::array names{"Idle", "Chating", "Dancing", "Eating", "Bathroom", "Playing"};
};
