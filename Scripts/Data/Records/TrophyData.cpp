#include "Scripts/Data/Records/TrophyData.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

void TrophyData::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "spriteMain", "spriteShadow", "levelsToUnlock"});
    id = node.Require<std::string>("id");
    spriteMain = ContentReader::Picture(node, "spriteMain");
    spriteShadow = ContentReader::Picture(node, "spriteShadow");
    levelsToUnlock = node.Require<int>("levelsToUnlock");
}

} // namespace Zandor::Data
