/*
 * Binds a Bingo theme, which must have at least one item.
 */
#include "Scripts/Data/Items/ThemeBingo.h"

namespace Trevam::Items {

void ThemeBingo::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.AtLeastOne("items", items);
}

} // namespace Trevam::Items
