/*
 * Turns a drag into a placement or a return. A drag starts only when the manager agrees that this
 * card's item is the one being called; from then on isDragging gates both the move and the drop,
 * so a refused drag has no later effect. The drop looks for a collider with a MatchSlot under the
 * pointer, and the outcome goes out through the callback given to Init. Awake has to run before
 * Init, which turns a coloured card through the cached transform.
 */
#include "Scripts/MiniGames/Match/MatchCard.h"

#include "Scripts/MiniGames/Match/MatchDragRoot.h"
#include "Scripts/MiniGames/Match/MatchManager.h"
#include "Scripts/MiniGames/Match/MatchSlot.h"

#include "engine/app/Screen.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

ENGINE_COMPONENT(MatchCard, "MatchCard");

using Zandor::Managers::MatchManager;

void MatchCard::Fields(Engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("imgTint", imgTint);
}

void MatchCard::Awake() {
    myTransform = transform();
    canvas = GetComponent<Engine::CanvasGroup>();
    cam = Engine::Camera::main();
    // Home is recorded once, before any drag can change the parent, so Return restores the same
    // place however often the card is dragged.
    originalParent = myTransform->parent();
    originalPos = myTransform->localPosition;
}

void MatchCard::Init(std::shared_ptr<Zandor::Data::Item> newItem, OnFitCard callback) {
    item = std::move(newItem);
    onFitCard = std::move(callback);
    if (!item) return;
    if (imgIcon) imgIcon->sprite = item->spriteMain;
    if (item->Variation) {
        if (imgTint) {
            imgTint->sprite = item->spriteTint;
            imgTint->color = item->Variation->color;
            imgTint->gameObject()->SetActive(true);
        }
        // With a tickRotation of 30 and an index of -1 the card is set to -30. MatchSlot::Init
        // uses the same product, which keeps the pair aligned.
        myTransform->SetRotation(item->tickRotation * item->Variation->currentRotationIndex);
    } else if (imgTint) {
        imgTint->gameObject()->SetActive(false);
    }
}

bool MatchCard::Fits(const MatchSlot& slot) const {
    const auto& other = slot.Item();
    // Compares ids, not pointers: if the pool dealt an item twice, the card fits either shadow of
    // that item, provided the colour agrees too.
    if (!item || !other || item->id != other->id) return false;
    if (!item->Variation) return true;
    return other->Variation && other->Variation->id == item->Variation->id;
}

Engine::Vector3 MatchCard::ToWorld(Engine::Vector2 pixels) const {
    // Without a camera the board is plain UI, whose world is the logical screen.
    if (!cam) return Engine::Vector3(Engine::Screen::PixelsToLogical(pixels));
    return cam->ScreenToWorldPoint(Engine::Vector3(pixels));
}

void MatchCard::OnBeginDrag(Engine::PointerEventData&) {
    if (placed || isDragging || !item) return;
    auto* manager = MatchManager::Instance();
    if (!manager || !manager->CheckItemForCurrent(item, myTransform)) return;
    isDragging = true;
    if (MatchDragRoot::root) myTransform->SetParent(MatchDragRoot::root, true);
}

void MatchCard::OnDrag(Engine::PointerEventData& eventData) {
    if (!isDragging) return;
    const Engine::Vector3 world = ToWorld(eventData.position);
    // Only x and y follow the pointer; the card keeps its own z.
    myTransform->SetPosition({world.x, world.y, myTransform->position().z});
}

void MatchCard::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!isDragging) return;
    isDragging = false;
    const Engine::Vector3 world = ToWorld(eventData.position);
    auto* collider = Engine::Physics2D::OverlapPoint(world.XY());
    auto* slot = collider ? collider->GetComponent<MatchSlot>() : nullptr;
    if (!slot || !Fits(*slot)) {
        Return(slot ? slot->transform() : nullptr);
        return;
    }
    // State and position are final before the callback runs, because the last placement starts the
    // end of the level from inside it.
    placed = true;
    if (canvas) canvas->interactable = false;
    myTransform->SetParent(slot->transform(), true);
    myTransform->localPosition = Engine::Vector3();
    if (onFitCard) onFitCard(item, myTransform, slot->transform());
}

void MatchCard::Return(Engine::Transform* trSlot) {
    // A null item is what marks the drag as failed for the manager; a null trSlot means that no
    // shadow was hit.
    if (onFitCard) onFitCard(nullptr, nullptr, trSlot);
    myTransform->SetParent(originalParent, true);
    myTransform->localPosition = originalPos;
}
