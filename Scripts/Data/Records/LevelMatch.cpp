/*
 * Hands the visitor to Level, as Match adds no fields.
 */
#include "Scripts/Data/Records/LevelMatch.h"

namespace Zandor::Data {

void LevelMatch::Fields(Engine::FieldVisitor& v) { Level::Fields(v); }

} // namespace Zandor::Data
