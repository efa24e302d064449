#include "Scripts/Data/Items/ThemeQuestion.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ThemeQuestion::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "items"});
    id = node.Require<std::string>("id");
    items = ContentReader::Records<ItemQuestion>(node, "items", ContentReader::Count::Any);
}

} // namespace Trevam::Items
