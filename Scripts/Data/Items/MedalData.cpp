#include "Scripts/Data/Items/MedalData.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void MedalData::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "sprite", "levelAmount"});
    id = node.Require<std::string>("id");
    sprite = ContentReader::Picture(node, "sprite");
    levelAmount = node.Require<int>("levelAmount");
}

} // namespace Trevam::Items
