#include "Scripts/Data/Records/Level.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

std::string Level::GetRandomThemeId() {
    if (!poolThemes) poolThemes.emplace(themes);
    return poolThemes->GetRandom();
}

void Level::ReadLevel(const Engine::JsonNode& node) {
    id = node.Require<std::string>("id");
    prefabPack = ContentReader::TemplateRef(node, "prefabPack");
    themes = ContentReader::Strings(node, "themes", ContentReader::Count::AtLeastOne);
    hasColorVariation = node.Get<bool>("hasColorVariation", false);
    hasThemeCombination = node.Get<bool>("hasThemeCombination", false);
}

} // namespace Zandor::Data
