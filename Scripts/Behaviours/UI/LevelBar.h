#pragma once
#include "engine/core/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class FieldVisitor;
class Image;
} // namespace Engine

namespace Zandor::Managers {
class RewardManager;
}

namespace Zandor::UI::Elements {

// The HUD's level bar: progress from the last trophy's threshold to the next, the next
// trophy's picture, and the unlock sequence when the bar fills up. Experience stars fly to it.
class LevelBar : public Engine::Component {
public:
    static constexpr float updateSpeed = 0.4f;
    static constexpr const char* Trigger_Spin = "Spin";
    static constexpr const char* Trigger_Show = "Show";
    static constexpr const char* Trigger_Hide = "Hide";

    static LevelBar* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;

    // World position of the bar, where experience stars land.
    Engine::Vector3 Position() const;

    void RefreshNextTrophy();
    void RefreshBar();
    void UnlockTrophy();
    Engine::Routine ShowNextTrophyRoutine();
    // The index, in the trophy table, of the trophy the bar fills towards.
    int TrophyIndex() const { return trophyIndex; }

    Engine::Image* slider = nullptr;
    Engine::Image* imgNextTrophy = nullptr;
    Engine::Animator* animNextTrophy = nullptr;
    Engine::Animator* animFxTrophy = nullptr;
    float targetValue = 0;

    static inline LevelBar* instance = nullptr;

private:
    void ListenToLevel();
    float LevelShown() const;
    void TakeTrophyIndex(const Zandor::Managers::RewardManager* rewards);

    bool unlocking = false; // the unlock sequence is running
    // The trophy the bar is filling towards. It trails the reward manager's, which moves on as
    // soon as the total is earned, and catches up one unlock sequence at a time.
    int trophyIndex = -1;
    Engine::Subscription levelShown;
};

} // namespace Zandor::UI::Elements
