/*
 * Binds a Memory theme, which must have at least one item.
 */
#include "Scripts/Data/Items/ThemeMemory.h"

namespace Trevam::Items {

void ThemeMemory::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.AtLeastOne("items", items);
}

} // namespace Trevam::Items
