#include "Scripts/Data/Records/CupMove.h"

namespace Zandor::Data {

void CupMove::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"indexOrigin", "indexDestination"});
    indexOrigin = node.Require<int>("indexOrigin");
    indexDestination = node.Require<int>("indexDestination");
}

} // namespace Zandor::Data
