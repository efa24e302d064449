#include "Scripts/Data/Records/CupMovement.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void CupMovement::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"moves"});
    moves = Trevam::Data::ContentReader::Values<CupMove>(node, "moves");
}

} // namespace Zandor::Data
