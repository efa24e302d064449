/*
 * Makes templates from JSON: LoadResource parses a file and insists on an object at its root,
 * while FromJson wraps the given node without that check.
 */
#include "engine/scene/Template.h"

namespace Engine {

std::shared_ptr<Template> Template::LoadResource(const std::filesystem::path& file, const std::string& resourcePath) {
    auto root = JsonNode::ParseFile(file, resourcePath + ".json");
    root.Expect(nlohmann::json::value_t::object, "an object");
    return std::make_shared<Template>(root, resourcePath);
}

std::shared_ptr<Template> Template::FromJson(const JsonNode& root, std::string resourcePath) {
    return std::make_shared<Template>(root, std::move(resourcePath));
}

} // namespace Engine
