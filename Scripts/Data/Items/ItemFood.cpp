#include "Scripts/Data/Items/ItemFood.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ItemFood::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "objFood", "audio"});
    id = node.Require<std::string>("id");
    objFood = ContentReader::TemplateRef(node, "objFood");
    audio = ContentReader::Clip(node, "audio");
}

} // namespace Trevam::Items
