/*
 * Binds a Memory item's id, picture and clip to required keys.
 */
#include "Scripts/Data/Items/ItemMemory.h"

namespace Trevam::Items {

void ItemMemory::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("sprite", sprite);
    v.Required("audio", audio);
}

} // namespace Trevam::Items
