/*
 * Reads a theme and hands out clones of its pooled items, or null when the pool gives nothing.
 */
#include "Scripts/Data/Records/Theme.h"

namespace Zandor::Data {

std::shared_ptr<Item> Theme::GetRandomItem() {
    if (!poolItems) poolItems.emplace(items);
    auto item = poolItems->GetRandom();
    return item ? item->Clone() : nullptr;
}

void Theme::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.AtLeastOne("items", items);
}

} // namespace Zandor::Data
