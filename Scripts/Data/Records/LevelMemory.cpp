#include "Scripts/Data/Records/LevelMemory.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

void LevelMemory::Read(const Engine::JsonNode& node) {
    Trevam::Data::ContentReader::CheckKeys(node, FieldNames, {});
    ReadLevel(node);
}

} // namespace Zandor::Data
