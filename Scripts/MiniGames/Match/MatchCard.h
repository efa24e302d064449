#pragma once
#include "Scripts/Data/Records/Item.h"

#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Camera;
class CanvasGroup;
class FieldVisitor;
class Image;
} // namespace Engine

class MatchSlot;

// One picture card of the Match board. The child drags it onto its shadow: it follows the
// finger only while it is the card being called, stays on the right shadow for good, and
// goes back to its place on the board from anywhere else.
class MatchCard : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
public:
    // (item, the card, the slot): a placement has the item and the card; a drag that ended
    // anywhere else has neither, and the slot it was dropped on, if any.
    using OnFitCard = std::function<void(std::shared_ptr<Zandor::Data::Item> item,
                                         Engine::Transform* trParent, Engine::Transform* trSlot)>;

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    void Init(std::shared_ptr<Zandor::Data::Item> item, OnFitCard callback);
    // Back to its place on the board; trSlot is the shadow it was wrongly dropped on.
    void Return(Engine::Transform* trSlot = nullptr);

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }
    // On its shadow: it takes no more drags.
    bool IsPlaced() const { return placed; }
    // The same item, and the same colour when the card has one.
    bool Fits(const MatchSlot& slot) const;

    Engine::Image* imgIcon = nullptr;
    Engine::Image* imgTint = nullptr;
    Engine::Transform* myTransform = nullptr;
    Engine::CanvasGroup* canvas = nullptr;
    Engine::Transform* originalParent = nullptr;
    Engine::Vector3 originalPos;
    OnFitCard onFitCard;
    bool isDragging = false;
    Engine::Camera* cam = nullptr;

private:
    // The pointer's screen pixels as a point of the world the board lives in.
    Engine::Vector3 ToWorld(Engine::Vector2 pixels) const;

    std::shared_ptr<Zandor::Data::Item> item;
    // Kept apart from the canvas group, which a board might lack: a placed card must never
    // leave its shadow.
    bool placed = false;
};
