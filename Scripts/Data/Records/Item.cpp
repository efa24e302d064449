#include "Scripts/Data/Records/Item.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

std::shared_ptr<Item> Item::Clone() const {
    return std::make_shared<Item>(*this);
}

void Item::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "spriteMain", "spriteSecondary", "spriteTint", "audio", "tickRotation"});
    id = node.Require<std::string>("id");
    spriteMain = ContentReader::Picture(node, "spriteMain");
    spriteSecondary = ContentReader::Picture(node, "spriteSecondary");
    spriteTint = ContentReader::Picture(node, "spriteTint");
    audio = ContentReader::Clip(node, "audio");
    tickRotation = node.Get<float>("tickRotation", 0.0f);
}

} // namespace Zandor::Data
