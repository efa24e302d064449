/*
 * Resolves the programs and data files that generation depends on to paths, or throws an error
 * naming the Debian package to install. A name containing a slash is tested as it stands, while a
 * bare name is looked up folder by folder in PATH order. Both lookups use the error_code form of
 * the file test, so an unreadable path counts as absent.
 */
#include "tools/mediagen/ToolLocator.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace MediaGen {

namespace {
bool Executable(const std::filesystem::path& p) {
    std::error_code ignored;
    // Folders usually carry the execute bit too, so access alone would accept one.
    return std::filesystem::is_regular_file(p, ignored) && access(p.c_str(), X_OK) == 0;
}

std::runtime_error Missing(const std::string& what, const std::string& package) {
    return std::runtime_error(what + " not found: install the Debian package " + package +
                              " (apt-get install " + package + ")");
}
} // namespace

std::filesystem::path ToolLocator::Program(const std::string& nameOrPath, const std::string& debianPackage) {
    if (nameOrPath.find('/') != std::string::npos) {
        if (Executable(nameOrPath)) return nameOrPath;
        throw Missing(nameOrPath, debianPackage);
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t end = dirs.find(':');
        const std::string_view dir = dirs.substr(0, end);
        // Drops the folder and its colon: "/usr/bin:/bin" leaves "/bin", and then nothing, which
        // ends the loop.
        dirs.remove_prefix(end == std::string_view::npos ? dirs.size() : end + 1);
        if (dir.empty()) continue;
        const auto candidate = std::filesystem::path(dir) / nameOrPath;
        if (Executable(candidate)) return candidate;
    }
    throw Missing(nameOrPath, debianPackage);
}

std::filesystem::path ToolLocator::DataFile(const std::filesystem::path& path,
                                            const std::string& debianPackage) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) return path;
    throw Missing(path.string(), debianPackage);
}

} // namespace MediaGen
