#pragma once
#include "Scripts/Data/Records/LevelBingo.h"
#include "Scripts/Data/Records/LevelTable.h"

namespace Zandor::Data {

// The Bingo levels.
class BingoData : public LevelTable<LevelBingo> {};

} // namespace Zandor::Data
