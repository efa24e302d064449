#pragma once
#include "Scripts/Data/Records/LevelMatch.h"
#include "Scripts/Data/Records/LevelTable.h"

namespace Zandor::Data {

// The Match levels.
class MatchData : public LevelTable<LevelMatch> {};

} // namespace Zandor::Data
