#include "Scripts/Data/Items/ThemeMemory.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ThemeMemory::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "items"});
    id = node.Require<std::string>("id");
    items = ContentReader::Records<ItemMemory>(node, "items", ContentReader::Count::AtLeastOne);
}

} // namespace Trevam::Items
