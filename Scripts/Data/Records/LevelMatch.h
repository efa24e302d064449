#pragma once
#include "engine/scene/FieldVisitor.h"
#include "Scripts/Data/Records/Level.h"

namespace Zandor::Data {

// A Match level: nothing beyond the board and its themes.
class LevelMatch : public Level {
public:
    void Fields(Engine::FieldVisitor& v) override;
};

} // namespace Zandor::Data
