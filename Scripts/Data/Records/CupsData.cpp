#include "Scripts/Data/Records/CupsData.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

std::shared_ptr<CupMovementList> CupsData::GetMoveListByAmount(int amount) const {
    for (const auto& list : movementLists)
        if (list->amountCups == amount) return list;
    return movementLists.empty() ? nullptr : movementLists.front();
}

void CupsData::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"levels", "movementLists"});
    ReadLevels(node);
    movementLists =
        ContentReader::Records<CupMovementList>(node, "movementLists", ContentReader::Count::AtLeastOne);
}

} // namespace Zandor::Data
