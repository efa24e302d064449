#pragma once
#include "Scripts/Data/Records/CupMovementList.h"
#include "Scripts/Data/Records/LevelCups.h"
#include "Scripts/Data/Records/LevelTable.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <vector>

namespace Zandor::Data {

// The Cups levels and the shuffle patterns for each board size.
class CupsData : public LevelTable<LevelCups> {
public:
    std::vector<std::shared_ptr<CupMovementList>> movementLists;

    // The first list made for `amount` cups; the first list of all when none was.
    std::shared_ptr<CupMovementList> GetMoveListByAmount(int amount) const;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
