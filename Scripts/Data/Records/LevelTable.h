#pragma once
#include "engine/scene/FieldVisitor.h"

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

    void Fields(Engine::FieldVisitor& v) { v.AtLeastOne("levels", levels); }
};

} // namespace Zandor::Data
