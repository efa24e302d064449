#pragma once
#include "Scripts/Data/Records/LevelFind.h"
#include "Scripts/Data/Records/LevelTable.h"

namespace Zandor::Data {

// The Find levels.
class FindData : public LevelTable<LevelFind> {};

} // namespace Zandor::Data
