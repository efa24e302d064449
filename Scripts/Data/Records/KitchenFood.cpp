#include "Scripts/Data/Records/KitchenFood.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

void KitchenFood::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "objFood", "audio"});
    id = node.Require<std::string>("id");
    objFood = ContentReader::TemplateRef(node, "objFood");
    audio = ContentReader::Clip(node, "audio");
}

} // namespace Zandor::Data
