#pragma once
#include "Scripts/Data/Records/Item.h"

#include "engine/input/IPointerClickHandler.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Animator;
class FieldVisitor;
class Image;
} // namespace Engine

namespace Zandor::Minigames::Cups {

// One cup of the Cups board and the item it hides. It glows while it can be tapped.
class CupItem : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* Param_Open = "Open";
    static constexpr double GlowSeconds = 1;
    static constexpr double GlowOutSeconds = 0.5;

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Init(std::shared_ptr<Zandor::Data::Item> item, std::function<void(CupItem*)> callback);
    void ToggleVisibility(bool isOpen);
    void ToggleInput(bool isAllowed);

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }
    // What the shuffle moves and scales.
    Engine::Transform* TransformCup() const { return transformCup; }

    Engine::Image* icon = nullptr;
    Engine::Image* iconTint = nullptr;
    Engine::Image* imgGlow = nullptr;
    Engine::Animator* anim = nullptr;
    std::function<void(CupItem*)> onClickItem;
    bool allowInput = false;

private:
    std::shared_ptr<Zandor::Data::Item> item;
    Engine::Transform* transformCup = nullptr;
};

} // namespace Zandor::Minigames::Cups
