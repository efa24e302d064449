#pragma once
#include "tools/mediagen/ManifestLine.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace MediaGen {

// Reads a manifest into its meaningful lines. A `#` that opens a line or follows a blank
// starts a comment, so "C#4" and "#1" inside a word stay as they are; blank lines are
// skipped. A file that cannot be read, or a line that is not UTF-8, is a ManifestError.
class ManifestReader {
public:
    static std::vector<ManifestLine> Read(const std::filesystem::path& file);
    static std::vector<ManifestLine> Parse(const std::filesystem::path& file, std::string_view content);
    static std::string_view Trim(std::string_view text);
};

} // namespace MediaGen
