/*
 * Binds one cup move; CupMovementList checks its places against the board.
 */
#include "Scripts/Data/Records/CupMove.h"

namespace Zandor::Data {

void CupMove::Fields(Engine::FieldVisitor& v) {
    v.Required("indexOrigin", indexOrigin);
    v.Required("indexDestination", indexDestination);
}

} // namespace Zandor::Data
