/*
 * Turns the saved experience float into a whole, bounded currentLevel when the label awakes, then
 * refreshes and animates the label, which other code can reach through a static instance pointer.
 */
#include "Scripts/Behaviours/UI/PlayerLevel.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <cmath>

using Zandor::Behaviours::PlayerLevel;
ENGINE_COMPONENT(PlayerLevel, "PlayerLevel");

namespace Zandor::Behaviours {

void PlayerLevel::Awake() {
    instance = this;
    // Whole points earned: 9.9 points are not yet 10.
    const float total = PrefsStore::ReadFloat(PlayerPrefsConstants::PlayerLevel, 0.0f);
    // Converting a non-finite or out-of-range value to int would be undefined, so it becomes 0 or
    // is clamped first. With maxLevel at 100, 250.7 gives 100 and -3 gives 0.
    const double whole = std::isfinite(total) ? std::floor(static_cast<double>(total)) : 0.0;
    currentLevel = static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(std::max(maxLevel, 0))));
    OnUpdatedLevel();
}

void PlayerLevel::OnDestroy() {
    // If a newer label has already taken the pointer, destroying the older one leaves it alone.
    if (instance == this) instance = nullptr;
}

void PlayerLevel::OnUpdatedLevel() {
    // Never written back: the saved total is the reward manager's.
    Refresh();
    Animate();
}

Engine::Vector3 PlayerLevel::Position() const {
    return anim ? anim->transform()->position() : transform()->position();
}

} // namespace Zandor::Behaviours
