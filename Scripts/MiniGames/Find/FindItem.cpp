/*
 * Shows one item as a tappable picture and reports taps through the callback given to Init. Taps
 * are ignored until Init has run, and again once CheckItem has been told the picture was right.
 */
#include "Scripts/MiniGames/Find/FindItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using Zandor::Minigames::Find::FindItem;
ENGINE_COMPONENT(FindItem, "FindItem");

namespace Zandor::Minigames::Find {

void FindItem::Fields(Engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("imgTint", imgTint);
}

void FindItem::Awake() {
    anim = GetComponent<Engine::Animator>();
}

void FindItem::Init(std::shared_ptr<Zandor::Data::Item> newItem, std::function<void(FindItem*)> callback) {
    item = std::move(newItem);
    onClickItem = std::move(callback);

    if (imgTint) {
        const bool tinted = item && item->Variation;
        if (tinted) {
            imgTint->sprite = item->spriteTint;
            imgTint->color = item->Variation->color;
        }
        // Set in both cases, so the tint layer is also hidden for an empty picture or an item
        // without a Variation.
        imgTint->gameObject()->SetActive(tinted);
    }
    // Each picture draws its own turn: back by the item's tick, or none; never forward.
    if (item && item->tickRotation > 0) {
        // The upper bound is left out, so r is -1 or 0: a tick of 15 turns the picture to -15 or
        // 0.
        const int r = Engine::Random::Range(-1, 1);
        transform()->SetRotation(item->tickRotation * static_cast<float>(r));
    }
    if (icon) icon->sprite = item ? item->spriteMain : nullptr;
    allowInput = true;
}

// A wrong tap leaves input on, so the same picture can be tapped again. A right one closes it even
// when there is no animator to play the reaction.
void FindItem::CheckItem(bool isCorrect) {
    if (isCorrect) {
        allowInput = false;
        if (anim) anim->SetTrigger(Param_ClickRight);
    } else if (anim) {
        anim->SetTrigger(Param_ClickWrong);
    }
}

void FindItem::OnPointerClick(Engine::PointerEventData&) {
    if (allowInput && onClickItem) onClickItem(this);
}

} // namespace Zandor::Minigames::Find
