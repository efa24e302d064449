#include "Scripts/Data/Items/ItemMatch.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ItemMatch::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "spriteMain", "spriteMatch", "audio"});
    id = node.Require<std::string>("id");
    spriteMain = ContentReader::Picture(node, "spriteMain");
    spriteMatch = ContentReader::Picture(node, "spriteMatch");
    audio = ContentReader::Clip(node, "audio");
}

} // namespace Trevam::Items
