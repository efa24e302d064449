/*
 * Binds a Match item to its keys, with both pictures and the clip required.
 */
#include "Scripts/Data/Items/ItemMatch.h"

namespace Trevam::Items {

void ItemMatch::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("spriteMain", spriteMain);
    v.Required("spriteMatch", spriteMatch);
    v.Required("audio", audio);
}

} // namespace Trevam::Items
