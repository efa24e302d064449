#pragma once
#include "Scripts/Data/Records/Item.h"

#include "engine/scene/Component.h"

#include <memory>

// One shadow on the Match board: the place where the card of its item (in its colour, on
// coloured levels) is dropped. It needs a 2D collider, which is what a drop is tested against.
class MatchSlot : public Engine::Component {
public:
    // Shows the item's outline and turns with its colour, as the card of the pair does.
    void Init(std::shared_ptr<Zandor::Data::Item> item);

    const std::shared_ptr<Zandor::Data::Item>& Item() const { return item; }

private:
    std::shared_ptr<Zandor::Data::Item> item;
};
