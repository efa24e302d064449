#include "Scripts/Data/Records/LevelFind.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelFind::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(
        node, FieldNames, {"correctItemsAmount", "repeatedItems", "repeatAmount", "timerDuration"});
    ReadLevel(node);
    correctItemsAmount = node.Get<int>("correctItemsAmount", 0);
    repeatedItems = node.Get<int>("repeatedItems", 0);
    repeatAmount = node.Get<int>("repeatAmount", 0);
    timerDuration = node.Get<float>("timerDuration", 0.0f);
}

} // namespace Zandor::Data
