#include "Scripts/Data/Records/ColorVariation.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

void ColorVariation::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "color", "audio"});
    id = node.Require<std::string>("id");
    color = ContentReader::ReadColor(node, "color");
    audio = ContentReader::Clip(node, "audio");
}

} // namespace Zandor::Data
