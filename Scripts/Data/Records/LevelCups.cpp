#include "Scripts/Data/Records/LevelCups.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelCups::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(node, FieldNames, {"movementsAmount", "animDuration"});
    ReadLevel(node);
    movementsAmount = node.Get<int>("movementsAmount", 0);
    animDuration = node.Get<float>("animDuration", 1.0f);
}

} // namespace Zandor::Data
