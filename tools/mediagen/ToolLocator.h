#pragma once
#include <filesystem>
#include <string>

namespace MediaGen {

// Finds a program the generator needs, by path or on PATH, and when it is missing says
// which Debian package provides it, since that is what the builder has to do next.
class ToolLocator {
public:
    static std::filesystem::path Program(const std::string& nameOrPath, const std::string& debianPackage);
    static std::filesystem::path DataFile(const std::filesystem::path& path,
                                          const std::string& debianPackage);
};

} // namespace MediaGen
