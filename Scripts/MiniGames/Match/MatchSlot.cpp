/*
 * Gives a shadow its item, outline and angle; the item is kept even without an Image, since
 * MatchCard::Fits reads it to judge a drop.
 */
#include "Scripts/MiniGames/Match/MatchSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

ENGINE_COMPONENT(MatchSlot, "MatchSlot");

void MatchSlot::Init(std::shared_ptr<Zandor::Data::Item> newItem) {
    item = std::move(newItem);
    if (!item) return;
    if (auto* image = GetComponent<Engine::Image>()) image->sprite = item->spriteSecondary;
    if (item->Variation) transform()->SetRotation(item->tickRotation * item->Variation->currentRotationIndex);
}
