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

namespace Zandor::Minigames::Find {

// One picture of the Find crowd: an item, in its colour on coloured levels, slightly turned.
// It reports taps from Init on until it has been found.
class FindItem : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* Param_ClickRight = "ClickRight";
    static constexpr const char* Param_ClickWrong = "ClickWrong";

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Init(std::shared_ptr<Zandor::Data::Item> item, std::function<void(FindItem*)> callback);
    // The picture's reaction to its tap; a found picture takes no more taps.
    void CheckItem(bool isCorrect);

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }

    Engine::Image* icon = nullptr;
    Engine::Image* imgTint = nullptr;
    Engine::Animator* anim = nullptr;
    std::function<void(FindItem*)> onClickItem;
    bool allowInput = false;

private:
    std::shared_ptr<Zandor::Data::Item> item;
};

} // namespace Zandor::Minigames::Find
