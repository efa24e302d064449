#pragma once
#include "engine/json/JsonNode.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A template (prefab) from the content pack: a JSON description of an object tree that
// Instantiate deep-creates. Scenes use the same format.
class Template {
public:
    static constexpr const char* ResourceExtension = ".json";
    static std::shared_ptr<Template> LoadResource(const std::filesystem::path& file, const std::string& resourcePath);
    static std::shared_ptr<Template> FromJson(const JsonNode& root, std::string resourcePath);

    const std::string& ResourcePath() const { return resourcePath; }
    const JsonNode& Root() const { return root; }

    std::string resourcePath;
    JsonNode root;

    Template(JsonNode root, std::string resourcePath) : resourcePath(std::move(resourcePath)), root(std::move(root)) {}
};

} // namespace Engine
