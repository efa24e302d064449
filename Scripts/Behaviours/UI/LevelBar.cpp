#include "Scripts/Behaviours/UI/LevelBar.h"

#include "Scripts/Behaviours/UI/FillEasing.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

using Zandor::UI::Elements::LevelBar;
ENGINE_COMPONENT(LevelBar, "LevelBar");

namespace Zandor::UI::Elements {

using Zandor::Managers::GUIManager;
using Zandor::Managers::RewardManager;

void LevelBar::Fields(Engine::FieldVisitor& v) {
    v.Field("slider", slider);
    v.Field("imgNextTrophy", imgNextTrophy);
    v.Field("animNextTrophy", animNextTrophy);
    v.Field("animFxTrophy", animFxTrophy);
}

void LevelBar::Awake() {
    instance = this;
    if (slider) slider->fillAmount = 0;
    ListenToLevel();
}

void LevelBar::Start() {
    // The HUD may come later in the scene than the bar.
    if (!levelShown) ListenToLevel();
    RefreshNextTrophy();
    RefreshBar();
}

void LevelBar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelBar::ListenToLevel() {
    auto* gui = GUIManager::Instance();
    if (!gui) return;
    levelShown = gui->OnLevelShown.Listen([this] { RefreshBar(); });
}

void LevelBar::TakeTrophyIndex(const RewardManager* rewards) {
    // The bar starts at the trophy the shown total has reached, once the trophies are loaded.
    if (trophyIndex < 0 && rewards && rewards->rewardDB) trophyIndex = rewards->TrophiesUnlockedBy(LevelShown());
}

float LevelBar::LevelShown() const {
    auto* gui = GUIManager::Instance();
    if (gui) return gui->LevelShown();
    auto* rewards = RewardManager::Instance();
    return rewards ? rewards->Level() : 0;
}

Engine::Vector3 LevelBar::Position() const {
    return transform()->position();
}

void LevelBar::RefreshNextTrophy() {
    auto* rewards = RewardManager::Instance();
    TakeTrophyIndex(rewards);
    auto next = rewards ? rewards->NextTrophyData(trophyIndex) : nullptr;
    if (next) {
        if (imgNextTrophy) imgNextTrophy->sprite = next->spriteMain;
    } else if (imgNextTrophy) {
        imgNextTrophy->gameObject()->SetActive(false);
    }
}

void LevelBar::RefreshBar() {
    // A total that lands while a trophy is being unlocked waits for the sequence, which
    // measures the bar again against the next trophy once it has moved on to it.
    if (unlocking) return;
    auto* rewards = RewardManager::Instance();
    if (!rewards) return;
    TakeTrophyIndex(rewards);
    const float level = LevelShown();
    const int next = rewards->NextTrophyLevel(trophyIndex);
    const int current = rewards->CurrentTrophyLevel(trophyIndex);
    if (level >= static_cast<float>(next) || next <= current)
        targetValue = 1;
    else
        targetValue = (level - static_cast<float>(current)) / static_cast<float>(next - current);
}

void LevelBar::FixedUpdate() {
    if (!slider || slider->fillAmount == targetValue) return;
    slider->fillAmount =
        FillEasing::Step(slider->fillAmount, targetValue, Engine::Time::FixedDeltaTime() * updateSpeed);

    if (slider->fillAmount != targetValue || targetValue != 1) return;
    // With every trophy won there is nothing left to unlock: the bar stays full.
    auto* rewards = RewardManager::Instance();
    if (rewards && rewards->NextTrophyData(trophyIndex)) UnlockTrophy();
}

void LevelBar::UnlockTrophy() {
    if (slider) slider->fillAmount = 0;
    targetValue = 0;
    unlocking = true;
    StartCoroutine(ShowNextTrophyRoutine());
}

Engine::Routine LevelBar::ShowNextTrophyRoutine() {
    if (animFxTrophy) animFxTrophy->SetTrigger(Trigger_Spin);
    co_await Engine::WaitForSeconds(1);

    if (animNextTrophy) animNextTrophy->SetTrigger(Trigger_Hide);
    auto* rewards = RewardManager::Instance();
    auto* gui = Zandor::Managers::GUIManager::Instance();
    if (gui && rewards && rewards->NextTrophyData(trophyIndex)) {
        const Engine::Vector3 origin = imgNextTrophy ? imgNextTrophy->transform()->position() : Position();
        gui->SpawnFxTrophy(origin, trophyIndex);
    }
    co_await Engine::WaitForSeconds(1);

    // Past the last trophy there is nothing left to point at.
    if ((rewards = RewardManager::Instance()) && rewards->NextTrophyData(trophyIndex)) trophyIndex += 1;
    RefreshNextTrophy();
    if (animFxTrophy) animFxTrophy->SetTrigger(Trigger_Spin);
    if (animNextTrophy) animNextTrophy->SetTrigger(Trigger_Show);
    co_await Engine::WaitForSeconds(1);

    unlocking = false;
    RefreshBar();
}

} // namespace Zandor::UI::Elements
