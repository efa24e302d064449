/*
 * Binds an item's content and makes shallow copies of it. Variation is not bound, since content
 * items carry none; tickRotation is not required.
 */
#include "Scripts/Data/Records/Item.h"

namespace Zandor::Data {

std::shared_ptr<Item> Item::Clone() const {
    return std::make_shared<Item>(*this);
}

void Item::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("spriteMain", spriteMain);
    v.Required("spriteSecondary", spriteSecondary);
    v.Required("spriteTint", spriteTint);
    v.Required("audio", audio);
    v.Field("tickRotation", tickRotation);
}

} // namespace Zandor::Data
