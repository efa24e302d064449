/*
 * Reads a kitchen food, whose id and spoken line must be present.
 */
#include "Scripts/Data/Records/KitchenFood.h"

namespace Zandor::Data {

void KitchenFood::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Field("objFood", objFood);
    v.Required("audio", audio);
}

} // namespace Zandor::Data
