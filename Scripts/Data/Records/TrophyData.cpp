/*
 * Reads a trophy; all four fields are required, so none falls back to its default.
 */
#include "Scripts/Data/Records/TrophyData.h"

namespace Zandor::Data {

void TrophyData::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("spriteMain", spriteMain);
    v.Required("spriteShadow", spriteShadow);
    v.Required("levelsToUnlock", levelsToUnlock);
}

} // namespace Zandor::Data
