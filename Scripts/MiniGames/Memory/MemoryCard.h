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

namespace Zandor::Minigames::Memory {

// One card of the Memory board: face down until tapped; its face is the item's picture, or
// a sound symbol that says the item's word.
class MemoryCard : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* Param_Reveal = "Reveal";
    static constexpr const char* Param_Disable = "Disable";

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Init(std::shared_ptr<Zandor::Data::Item> item, bool isAudio,
              std::function<void(MemoryCard*)> callback);
    // Face up (then it takes no taps) or face down.
    void ToggleVisibility(bool isVisible);
    // Solved: stays face up for good.
    void Disable();

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }
    bool IsAudio() const { return isAudio; }

    Engine::Image* icon = nullptr;
    Engine::Image* iconTint = nullptr;
    Engine::GameObject* objIcon = nullptr;
    Engine::GameObject* objSound = nullptr;
    Engine::Animator* anim = nullptr;
    std::function<void(MemoryCard*)> onClickCard;
    bool allowClick = true;

private:
    std::shared_ptr<Zandor::Data::Item> item;
    bool isAudio = false;
};

} // namespace Zandor::Minigames::Memory
