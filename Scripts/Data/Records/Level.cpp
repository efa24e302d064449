/*
 * Reads the fields that minigame levels share and draws theme ids at random.
 */
#include "Scripts/Data/Records/Level.h"

namespace Zandor::Data {

std::string Level::GetRandomThemeId() {
    // Built at the first draw, so themes must be loaded by then.
    if (!poolThemes) poolThemes.emplace(themes);
    return poolThemes->GetRandom();
}

void Level::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Field("prefabPack", prefabPack);
    v.AtLeastOne("themes", themes);
    v.Field("hasColorVariation", hasColorVariation);
    v.Field("hasThemeCombination", hasThemeCombination);
}

} // namespace Zandor::Data
