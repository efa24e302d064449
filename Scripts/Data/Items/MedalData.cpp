/*
 * Binds a medal to its keys, the level number being required like the rest.
 */
#include "Scripts/Data/Items/MedalData.h"

namespace Trevam::Items {

void MedalData::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("sprite", sprite);
    v.Required("levelAmount", levelAmount);
}

} // namespace Trevam::Items
