#include "Scripts/Data/Items/ItemMemory.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ItemMemory::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "sprite", "audio"});
    id = node.Require<std::string>("id");
    sprite = ContentReader::Picture(node, "sprite");
    audio = ContentReader::Clip(node, "audio");
}

} // namespace Trevam::Items
