#pragma once
#include "Scripts/Data/ContentReader.h"

#include "engine/json/JsonNode.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zandor::Data {

// A minigame's levels, looked up by the 1-based level number the game saves.
template <typename L> class LevelTable {
public:
    std::vector<std::shared_ptr<L>> levels;

    // Numbers below 1 give the first level and numbers past the end the last, so a saved
    // level from an older, longer table still plays.
    std::shared_ptr<L> GetLevel(int levelId) const {
        if (levels.empty()) return nullptr;
        const int index = levelId < 1 ? 0 : std::min(levelId, static_cast<int>(levels.size())) - 1;
        return levels[index];
    }

    void Read(const Engine::JsonNode& node) {
        node.CheckKeys({"levels"});
        ReadLevels(node);
    }

protected:
    void ReadLevels(const Engine::JsonNode& node) {
        levels = Trevam::Data::ContentReader::Records<L>(node, "levels",
                                                         Trevam::Data::ContentReader::Count::AtLeastOne);
    }
};

} // namespace Zandor::Data
