/*
 * Hands the visitor to Level, whose shared fields are all it visits.
 */
#include "Scripts/Data/Records/LevelMemory.h"

namespace Zandor::Data {

void LevelMemory::Fields(Engine::FieldVisitor& v) { Level::Fields(v); }

} // namespace Zandor::Data
