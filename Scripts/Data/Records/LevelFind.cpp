/*
 * Reads the shared level fields, then the Find counts and the clock, which all default to 0.
 */
#include "Scripts/Data/Records/LevelFind.h"

namespace Zandor::Data {

void LevelFind::Fields(Engine::FieldVisitor& v) {
    Level::Fields(v);
    v.Field("correctItemsAmount", correctItemsAmount);
    v.Field("repeatedItems", repeatedItems);
    v.Field("repeatAmount", repeatAmount);
    v.Field("timerDuration", timerDuration);
}

} // namespace Zandor::Data
