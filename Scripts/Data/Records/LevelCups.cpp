/*
 * Reads the shared level fields first, then the shuffle's step count and speed.
 */
#include "Scripts/Data/Records/LevelCups.h"

namespace Zandor::Data {

void LevelCups::Fields(Engine::FieldVisitor& v) {
    Level::Fields(v);
    v.Field("movementsAmount", movementsAmount);
    v.Field("animDuration", animDuration);
}

} // namespace Zandor::Data
