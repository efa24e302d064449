/*
 * Picks the shuffle list for a board size and binds the Cups content.
 */
#include "Scripts/Data/Records/CupsData.h"

namespace Zandor::Data {

std::shared_ptr<CupMovementList> CupsData::GetMoveListByAmount(int amount) const {
    for (const auto& list : movementLists)
        if (list->amountCups == amount) return list;
    return movementLists.empty() ? nullptr : movementLists.front();
}

void CupsData::Fields(Engine::FieldVisitor& v) {
    // This Fields hides the base one, so the level table must be visited explicitly.
    LevelTable<LevelCups>::Fields(v);
    v.AtLeastOne("movementLists", movementLists);
}

} // namespace Zandor::Data
