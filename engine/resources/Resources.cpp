/*
 * Keeps the content root and the asset cache, and turns resource paths into files below the root.
 * Resolve checks a path twice: first its text, through IsSafePath, then where it leads on disk
 * once symbolic links are followed.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = std::filesystem::current_path() / "content";
    return root;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    // The root is made canonical because Resolve compares it, part by part, with canonical file
    // paths. Cache keys do not include the root, so assets from the old one must be dropped.
    RootPath() = std::filesystem::weakly_canonical(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

bool Resources::IsSafePath(const std::string& resourcePath) {
    if (resourcePath.empty()) return false;
    std::filesystem::path p(resourcePath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    if (resourcePath.find('\\') != std::string::npos || resourcePath.find('\0') != std::string::npos) return false;
    int depth = 0;
    // Depth may never fall below the root: "a/../b" counts 1, 0, 1 and passes, while "a/../../b"
    // reaches -1 and is refused. "a/.." ends at 0, naming the root itself, and is refused too.
    for (auto& part : p) {
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return depth > 0;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& resourcePath, const std::string& extension) {
    if (!IsSafePath(resourcePath)) {
        Log::Error("Resources: refused the path \"" + resourcePath + "\": it leaves the content root");
        return std::nullopt;
    }
    auto file = Root() / (resourcePath + extension);
    // A symbolic link inside the pack must not lead outside it either.
    std::error_code ec;
    auto real = std::filesystem::weakly_canonical(file, ec);
    if (!ec) {
        auto rel = real.lexically_relative(Root());
        // With root /c, a real path of /x/y gives "../x/y". The result is empty when no relative
        // path exists, as between two drives.
        if (rel.empty() || *rel.begin() == "..") {
            Log::Error("Resources: refused the path \"" + resourcePath + "\": it leads outside the content root");
            return std::nullopt;
        }
    }
    return file;
}

void Resources::ClearCache() { Cache().clear(); }

void Resources::LogError(const std::string& text) { Log::Error(text); }

// The type is part of the key, so one path can be loaded as different asset types. LoadOrThrow
// also stores null for a missing file, which stays missing until the cache is cleared.
std::map<std::pair<std::type_index, std::string>, std::any>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::any> cache;
    return cache;
}

} // namespace Engine
