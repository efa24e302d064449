#pragma once
#include "tools/mediagen/ManifestLine.h"

#include <stdexcept>
#include <string>

namespace MediaGen {

// A fault in a manifest, reported as "FILE:LINE: message" like a compiler does, so that
// editors and build logs point straight at it.
class ManifestError : public std::runtime_error {
public:
    ManifestError(const ManifestLine& line, const std::string& message);
    ManifestError(const std::filesystem::path& file, int line, const std::string& message);
};

} // namespace MediaGen
