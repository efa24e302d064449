/*
 * Shows one item in a cup and passes taps on to whoever filled it. Init stores the item and the
 * callback but leaves input off; ToggleInput then opens or closes the cup to taps and runs the
 * glow. Opening the cup is a separate matter of the animator's bool, so an open cup is not thereby
 * a tappable one.
 */
#include "Scripts/MiniGames/Cups/CupItem.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using Zandor::Minigames::Cups::CupItem;
ENGINE_COMPONENT(CupItem, "CupItem");

namespace Zandor::Minigames::Cups {

void CupItem::Fields(Engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("iconTint", iconTint);
    v.Field("imgGlow", imgGlow);
}

void CupItem::Awake() {
    transformCup = transform();
    anim = GetComponent<Engine::Animator>();
}

void CupItem::Init(std::shared_ptr<Zandor::Data::Item> newItem, std::function<void(CupItem*)> callback) {
    item = std::move(newItem);
    onClickItem = std::move(callback);
    if (icon) icon->sprite = item ? item->spriteMain : nullptr;
    if (iconTint) {
        const bool tinted = item && item->Variation;
        if (tinted) {
            iconTint->sprite = item->spriteTint;
            iconTint->color = item->Variation->color;
        }
        iconTint->gameObject()->SetActive(tinted);
    }
    allowInput = false;
    // Starts the glow at zero alpha, so the first fade in ToggleInput rises from nothing.
    if (imgGlow) imgGlow->color = {1, 1, 1, 0};
}

void CupItem::ToggleVisibility(bool isOpen) {
    if (anim) anim->SetBool(Param_Open, isOpen);
}

void CupItem::ToggleInput(bool isAllowed) {
    allowInput = isAllowed;
    if (!imgGlow) return;
    if (isAllowed) {
        Engine::Tweens::Fade(imgGlow, 1, GlowSeconds)->SetLoops(-1, Engine::LoopType::Yoyo);
    } else {
        // The glow loops without end, so it has to be stopped first or it would go on pulling the
        // alpha against the fade-out.
        Engine::Tweens::Kill(imgGlow);
        Engine::Tweens::Fade(imgGlow, 0, GlowOutSeconds);
    }
}

void CupItem::OnPointerClick(Engine::PointerEventData&) {
    if (allowInput && onClickItem) onClickItem(this);
}

} // namespace Zandor::Minigames::Cups
