#include "Scripts/Data/Items/ItemTheme.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ItemTheme::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "Anchors", "items"});
    id = node.Require<std::string>("id");
    Anchors = ContentReader::TemplateRef(node, "Anchors");
    items = ContentReader::Records<ItemMatch>(node, "items", ContentReader::Count::AtLeastOne);
}

} // namespace Trevam::Items
