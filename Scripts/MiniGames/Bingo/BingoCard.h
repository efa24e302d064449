#pragma once
#include "Scripts/Data/Records/Item.h"

#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class FieldVisitor;
class Image;
class MethodTable;
} // namespace Engine

namespace Zandor::Minigames::Bingo {

// One picture card of the child's Bingo board. Its button (bound to OnClick in the template)
// reports the tap; once found it takes no more taps and shows the template's empty face.
class BingoCard : public Engine::Component {
public:
    using OnClickCard = std::function<void(BingoCard*)>;

    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    void Init(std::shared_ptr<Zandor::Data::Item> item, OnClickCard callback);
    void OnClick();
    void Disable();

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }

    Engine::Image* imgIcon = nullptr;
    Engine::Image* imgTint = nullptr;
    Engine::Button* btn = nullptr;
    OnClickCard onClickCard;
    bool disabled = false;

private:
    std::shared_ptr<Zandor::Data::Item> item;
};

} // namespace Zandor::Minigames::Bingo
