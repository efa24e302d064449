#include "Scripts/Data/Items/ThemeBingo.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ThemeBingo::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "items"});
    id = node.Require<std::string>("id");
    items = ContentReader::Records<ItemBingo>(node, "items", ContentReader::Count::AtLeastOne);
}

} // namespace Trevam::Items
