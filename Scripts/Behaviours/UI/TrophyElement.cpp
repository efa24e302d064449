#include "Scripts/Behaviours/UI/TrophyElement.h"

#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

using Zandor::UI::Elements::TrophyElement;
ENGINE_COMPONENT(TrophyElement, "TrophyElement");

namespace Zandor::UI::Elements {

using Zandor::Managers::RewardManager;

void TrophyElement::Fields(Engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("imgShadow", imgShadow);
}

void TrophyElement::OnDestroy() {
    *alive = false;
}

void TrophyElement::Init(std::shared_ptr<Zandor::Data::TrophyData> trophy) {
    data = std::move(trophy);
    anim = GetComponent<Engine::Animator>();
    if (data) {
        if (imgIcon) imgIcon->sprite = data->spriteMain;
        if (imgShadow) imgShadow->sprite = data->spriteShadow;
    }
    if (auto* rewards = RewardManager::Instance())
        rewards->OnLevelUpdated += [this, alive = alive] {
            if (*alive) CheckVisibility();
        };
    CheckVisibility();
}

void TrophyElement::CheckVisibility() {
    auto* rewards = RewardManager::Instance();
    if (!rewards || !data || !anim) return;
    if (rewards->Level() >= static_cast<float>(data->levelsToUnlock)) anim->SetTrigger(TriggerUnlock);
}

} // namespace Zandor::UI::Elements
