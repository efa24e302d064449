/*
 * Binds one step's moves, which CupMovementList checks as a group.
 */
#include "Scripts/Data/Records/CupMovement.h"

namespace Zandor::Data {

void CupMovement::Fields(Engine::FieldVisitor& v) { v.Required("moves", moves); }

} // namespace Zandor::Data
