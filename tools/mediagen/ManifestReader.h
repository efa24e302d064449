#pragma once
#include "tools/mediagen/ManifestLine.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace MediaGen {

// Reads a manifest into its meaningful lines: blank lines and comments dropped. A file
// that cannot be read, or a line that is not UTF-8, is a ManifestError.
class ManifestReader {
public:
    enum class Comments {
        // A `#` that opens a line or follows a blank starts a comment ("C#4" stays).
        AfterBlank,
        // Only a line that opens with `#` is a comment: the rest of a line is text to
        // speak, where "We are #1" must not lose its end.
        WholeLine,
    };

    static std::vector<ManifestLine> Read(const std::filesystem::path& file, Comments comments);
    static std::vector<ManifestLine> Parse(const std::filesystem::path& file, std::string_view content,
                                           Comments comments);
    static std::string_view Trim(std::string_view text);
};

} // namespace MediaGen
