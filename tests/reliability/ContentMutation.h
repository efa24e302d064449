#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Bad versions of one content file, each with one kind of damage an author or a broken
// tool could leave behind.
struct ContentMutation {
    enum class Kind { MalformedJson, WrongType, MissingField, UnknownField, UnknownName, PathOutsideRoot };

    Kind kind;
    std::string description; // what was changed, and where
    std::string text;        // the whole damaged file
    bool mustFail;           // no loader can take it as it is
    std::string laterPath;   // a path outside the root that is only resolved when used

    static const char* KindName(Kind kind);

    // At most `perKind` of each kind (fewer when the file has fewer places for it), chosen
    // the same way on every run.
    static std::vector<ContentMutation> Of(const std::string& text, const std::filesystem::path& contentRoot,
                                           size_t perKind);
};
