#pragma once
#include "engine/json/ContentError.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One JSON file of the content pack and the loader the game reads it with. The loaders
// read from text, so a damaged version is loaded exactly as the file would be, against the
// rest of the pack as it is.
struct ContentFile {
    std::string type;         // databases, scenes, templates, dialogue trees
    std::string resourcePath; // "Config/GameData"
    std::string displayName;  // the file as errors name it, "Config/GameData.json"
    std::filesystem::path file;

    // Loads the text as this file. A ContentError is the clear refusal; anything else that
    // escapes is a fault of the loader.
    std::optional<Engine::ContentError> Load(const std::string& text) const;

    // Every JSON file of the pack under the content root, with its loader.
    static std::vector<ContentFile> All(const std::filesystem::path& root);
};
