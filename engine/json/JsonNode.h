#pragma once
#include "engine/json/ContentError.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A position inside a parsed content file: the value, the file it came from and its
// JSON pointer, so that every reader can say exactly where a bad value is.
class JsonNode {
public:
    JsonNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value,
             std::shared_ptr<const std::string> file, std::string pointer);

    // Parses a whole file; a syntax error names the line and column.
    static JsonNode ParseFile(const std::filesystem::path& path, const std::string& displayName);
    static JsonNode ParseText(const std::string& text, const std::string& displayName);

    const nlohmann::json& Raw() const { return *value; }
    const std::string& File() const { return *file; }
    const std::string& Pointer() const { return pointer; }
    std::string Where() const { return pointer.empty() ? std::string("/") : pointer; }

    bool IsObject() const { return value->is_object(); }
    bool IsArray() const { return value->is_array(); }
    bool IsNull() const { return value->is_null(); }
    bool IsString() const { return value->is_string(); }
    bool Has(const std::string& key) const;
    size_t Size() const;

    // A member that must exist.
    JsonNode operator[](const std::string& key) const;
    std::optional<JsonNode> Find(const std::string& key) const;
    JsonNode At(size_t index) const;
    std::vector<JsonNode> Elements() const;                        // array elements
    std::vector<std::pair<std::string, JsonNode>> Members() const; // object members, in file order
    JsonNode Expect(nlohmann::json::value_t type, const char* what) const;

    template <typename T> T As() const;
    template <typename T> T Get(const std::string& key, T fallback) const {
        auto child = Find(key);
        if (!child || child->IsNull()) return fallback;
        return child->template As<T>();
    }
    template <typename T> T Require(const std::string& key) const { return (*this)[key].template As<T>(); }
    template <typename T> std::vector<T> AsVector() const {
        Expect(nlohmann::json::value_t::array, "an array");
        std::vector<T> out;
        for (auto& e : Elements()) out.push_back(e.template As<T>());
        return out;
    }
    template <typename T> std::vector<T> GetVector(const std::string& key) const {
        auto child = Find(key);
        if (!child || child->IsNull()) return {};
        return child->template AsVector<T>();
    }

    // Rejects members this reader does not know, so a misspelt field is not silently dropped.
    void CheckKeys(std::initializer_list<const char*> allowed) const;

    [[noreturn]] void Fail(const std::string& problem) const;

    static std::string EscapePointerToken(const std::string& token);

private:
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* value;
    std::shared_ptr<const std::string> file;
    std::string pointer;
};

template <> bool JsonNode::As<bool>() const;
template <> int JsonNode::As<int>() const;
template <> float JsonNode::As<float>() const;
template <> double JsonNode::As<double>() const;
template <> std::string JsonNode::As<std::string>() const;

} // namespace Engine
