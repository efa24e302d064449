/*
 * Binds a Match theme, which needs at least one item; Anchors is not required.
 */
#include "Scripts/Data/Items/ItemTheme.h"

namespace Trevam::Items {

void ItemTheme::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Field("Anchors", Anchors);
    v.AtLeastOne("items", items);
}

} // namespace Trevam::Items
