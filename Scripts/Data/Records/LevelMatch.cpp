#include "Scripts/Data/Records/LevelMatch.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelMatch::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(node, FieldNames, {});
    ReadLevel(node);
}

} // namespace Zandor::Data
