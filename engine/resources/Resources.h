#pragma once
#include "engine/json/JsonNode.h"

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <typeindex>

namespace Engine {

// Content is reached by resource path ("Config/GameData"), relative to one content root.
// An asset type T offers:
//   static constexpr const char* ResourceExtension;   // ".json", ".png", ".wav"
//   static std::shared_ptr<T> LoadResource(const std::filesystem::path& file, const std::string& resourcePath);
// LoadResource throws ContentError for a bad file. Each asset is loaded once and shared.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file behind a resource path, or nothing (with an error in the log) when the path
    // is absolute or climbs out of the content root.
    static std::optional<std::filesystem::path> Resolve(const std::string& resourcePath, const std::string& extension);
    // Whether a resource path is well-formed (relative, stays inside the root).
    static bool IsSafePath(const std::string& resourcePath);

    // The asset, or nothing when it does not exist; a malformed asset is logged as an error.
    template <typename T> static std::shared_ptr<T> Load(const std::string& resourcePath) {
        try {
            return LoadOrThrow<T>(resourcePath);
        } catch (const ContentError& e) {
            LogError(e.what());
            return nullptr;
        }
    }

    // The asset, or nothing when it does not exist; throws ContentError for a malformed one
    // or for a path that leaves the content root.
    template <typename T> static std::shared_ptr<T> LoadOrThrow(const std::string& resourcePath) {
        auto key = std::make_pair(std::type_index(typeid(T)), resourcePath);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::any_cast<std::shared_ptr<T>>(it->second);
        if (!IsSafePath(resourcePath))
            throw ContentError(resourcePath, "/", "resource path leaves the content root");
        auto file = Resolve(resourcePath, T::ResourceExtension);
        std::shared_ptr<T> asset;
        // A name the file system refuses (too long, say) names no file either.
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) asset = T::LoadResource(*file, resourcePath);
        cache[key] = asset;
        return asset;
    }

    // Forgets every loaded asset (a new content root, or a test that wants a fresh start).
    static void ClearCache();

private:
    static void LogError(const std::string& text);
    static std::map<std::pair<std::type_index, std::string>, std::any>& Cache();
};

} // namespace Engine
