#include "Scripts/Data/Records/LevelBingo.h"

namespace Zandor::Data {

void LevelBingo::Fields(Engine::FieldVisitor& v) {
    Level::Fields(v);
    v.Field("poolSize", poolSize);
    v.Field("cardDuration", cardDuration);
}

void LevelBingo::Check(const Engine::JsonNode& node) const {
    // Without a pause between calls the globe would call on every frame.
    if (!(cardDuration > 0)) node["cardDuration"].Fail("the time between calls must be more than 0 seconds");
    if (poolSize < 0) node["poolSize"].Fail("a pool cannot hold fewer than 0 items");
}

} // namespace Zandor::Data
