#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Finds the resource paths in a database's JSON by the names of the fields that hold them,
// independently of the loaders, so that a loader that forgot a field cannot hide a path.
class ResourceFields {
public:
    enum class Kind { Picture, Clip, Template };
    struct Ref {
        Kind kind;
        std::string path;
        std::string pointer;
    };

    static std::vector<Ref> Find(const nlohmann::json& document);
};
