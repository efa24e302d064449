#pragma once
#include "Scripts/Data/Records/LevelMemory.h"
#include "Scripts/Data/Records/LevelTable.h"

namespace Zandor::Data {

// The Memory levels.
class MemoryData : public LevelTable<LevelMemory> {};

} // namespace Zandor::Data
