/*
 * Binds a food to its keys; objFood is not marked as required.
 */
#include "Scripts/Data/Items/ItemFood.h"

namespace Trevam::Items {

void ItemFood::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Field("objFood", objFood);
    v.Required("audio", audio);
}

} // namespace Trevam::Items
