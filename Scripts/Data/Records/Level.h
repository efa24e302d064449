#pragma once
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/Template.h"

#include <array>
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

    virtual void Read(const Engine::JsonNode& node) = 0;

protected:
    static constexpr std::array<const char*, 5> FieldNames{"id", "prefabPack", "themes", "hasColorVariation",
                                                           "hasThemeCombination"};
    // Reads the shared fields; each level kind checks the full set of names and reads its own.
    void ReadLevel(const Engine::JsonNode& node);
};

} // namespace Zandor::Data
