#pragma once
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zandor::Data {

// What every minigame level has: its board and the themes its items come from.
class Level {
public:
    virtual ~Level() = default;

    std::string id;
    std::shared_ptr<Engine::Template> prefabPack; // the board layout
    std::vector<std::string> themes;              // theme ids
    bool hasColorVariation = false;
    // True: items come from all themes together; false: from one theme drawn per board.
    bool hasThemeCombination = false;
    std::optional<Trevam::Utils::RandomPool<std::string>> poolThemes; // run time, over themes

    const std::vector<std::string>& Themes() const { return themes; }
    std::string GetRandomThemeId();

    // The shared fields; each level kind adds its own after them.
    virtual void Fields(Engine::FieldVisitor& v);
};

} // namespace Zandor::Data
