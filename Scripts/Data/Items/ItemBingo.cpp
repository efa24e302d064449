/*
 * Binds a Bingo item's id, picture and clip to required keys.
 */
#include "Scripts/Data/Items/ItemBingo.h"

namespace Trevam::Items {

void ItemBingo::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("sprite", sprite);
    v.Required("audio", audio);
}

} // namespace Trevam::Items
