/*
 * Shows an item's picture and optional colour tint on a board card and passes taps to the callback
 * given to Init. Init comes first, since it also finds the button that Disable switches off.
 */
#include "Scripts/MiniGames/Bingo/BingoCard.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using Zandor::Minigames::Bingo::BingoCard;
ENGINE_COMPONENT(BingoCard, "BingoCard");

namespace Zandor::Minigames::Bingo {

void BingoCard::Fields(Engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("imgTint", imgTint);
}

void BingoCard::Methods(Engine::MethodTable& m) {
    m.Method("OnClick", [this] { OnClick(); });
}

void BingoCard::Init(std::shared_ptr<Zandor::Data::Item> newItem, OnClickCard callback) {
    btn = GetComponent<Engine::Button>();
    item = std::move(newItem);
    onClickCard = std::move(callback);

    if (imgIcon) imgIcon->sprite = item ? item->spriteMain : nullptr;
    if (imgTint) {
        // Only an item with a Variation has a colour to show; otherwise the tint object is hidden,
        // so no earlier tint remains.
        if (item && item->Variation) {
            imgTint->sprite = item->spriteTint;
            imgTint->color = item->Variation->color;
            imgTint->SetEnabled(true);
            imgTint->gameObject()->SetActive(true);
        } else {
            imgTint->gameObject()->SetActive(false);
        }
    }
    if (imgIcon) imgIcon->SetEnabled(true);
}

void BingoCard::OnClick() {
    if (onClickCard) onClickCard(this);
}

void BingoCard::Disable() {
    // BingoManager reads this flag to ignore taps and skip hints, so it matters even without a
    // button.
    disabled = true;
    if (btn) btn->interactable = false;
    if (imgIcon) imgIcon->gameObject()->SetActive(false);
    if (imgTint) imgTint->gameObject()->SetActive(false);
}

} // namespace Zandor::Minigames::Bingo
