#include "Scripts/Data/Records/LevelBingo.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelBingo::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(node, FieldNames, {"poolSize", "cardDuration"});
    ReadLevel(node);
    poolSize = node.Get<int>("poolSize", 0);
    cardDuration = node.Get<float>("cardDuration", 4.0f);
    // Without a pause between calls the globe would call on every frame.
    if (!(cardDuration > 0)) node["cardDuration"].Fail("the time between calls must be more than 0 seconds");
    if (poolSize < 0) node["poolSize"].Fail("a pool cannot hold fewer than 0 items");
}

} // namespace Zandor::Data
