#include "Scripts/Data/Records/LevelBingo.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelBingo::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(node, FieldNames, {"poolSize", "cardDuration"});
    ReadLevel(node);
    poolSize = node.Get<int>("poolSize", 0);
    cardDuration = node.Get<float>("cardDuration", 4.0f);
}

} // namespace Zandor::Data
