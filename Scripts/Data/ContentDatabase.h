#pragma once
#include "Scripts/Data/ContentReader.h"
#include "Scripts/Data/GameDatabase.h"

#include "engine/json/JsonNode.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Trevam::Data {

// What makes a database loadable through Engine::Resources: each one is a JSON file read
// whole through the database's Fields. A file that cannot be read as it stands throws
// Engine::ContentError naming the file and the JSON pointer, so nothing is half-loaded.
template <typename Derived> class ContentDatabase : public GameDatabase {
public:
    static constexpr const char* ResourceExtension = ".json";

    static std::shared_ptr<Derived> LoadResource(const std::filesystem::path& file,
                                                 const std::string& resourcePath) {
        auto root = Engine::JsonNode::ParseFile(file, resourcePath + ResourceExtension);
        root.Expect(nlohmann::json::value_t::object, "an object");
        auto database = std::make_shared<Derived>();
        database->Read(root);
        return database;
    }

    void Read(const Engine::JsonNode& root) { ContentReader::Read(root, static_cast<Derived&>(*this)); }
};

} // namespace Trevam::Data
