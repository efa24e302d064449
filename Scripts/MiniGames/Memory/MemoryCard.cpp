/*
 * Shows one half of a pair and reports taps on it. Init picks the face, either the sound symbol or
 * the item's picture with an optional tint. The card knows no rules of the game: its owner answers
 * the callback by turning it with ToggleVisibility or retiring it with Disable.
 */
#include "Scripts/MiniGames/Memory/MemoryCard.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using Zandor::Minigames::Memory::MemoryCard;
ENGINE_COMPONENT(MemoryCard, "MemoryCard");

namespace Zandor::Minigames::Memory {

void MemoryCard::Fields(Engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("iconTint", iconTint);
    v.Field("objIcon", objIcon);
    v.Field("objSound", objSound);
    v.Field("allowClick", allowClick);
}

void MemoryCard::Awake() {
    anim = GetComponent<Engine::Animator>();
}

void MemoryCard::Init(std::shared_ptr<Zandor::Data::Item> newItem, bool audio,
                      std::function<void(MemoryCard*)> callback) {
    item = std::move(newItem);
    onClickCard = std::move(callback);
    isAudio = audio;

    if (isAudio) {
        if (objSound) objSound->SetActive(true);
        if (objIcon) objIcon->SetActive(false);
        // A sound card needs no sprite or tint, as its whole picture object is hidden.
        return;
    }
    if (icon) icon->sprite = item ? item->spriteMain : nullptr;
    if (objIcon) objIcon->SetActive(true);
    if (!iconTint) return;
    if (item && item->Variation) {
        iconTint->sprite = item->spriteTint;
        iconTint->color = item->Variation->color;
        iconTint->gameObject()->SetActive(true);
    } else {
        // Hidden explicitly, so a tint left active in the board's template does not show on an
        // uncoloured item.
        iconTint->gameObject()->SetActive(false);
    }
}

void MemoryCard::ToggleVisibility(bool isVisible) {
    if (anim) anim->SetBool(Param_Reveal, isVisible);
    // A face-up card ignores taps, so it cannot be picked as its own partner.
    allowClick = !isVisible;
}

void MemoryCard::Disable() {
    allowClick = false;
    if (anim) anim->SetTrigger(Param_Disable);
}

void MemoryCard::OnPointerClick(Engine::PointerEventData&) {
    if (allowClick && onClickCard) onClickCard(this);
}

} // namespace Zandor::Minigames::Memory
