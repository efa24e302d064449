#pragma once
#include "tools/mediagen/ManifestLine.h"

#include <string>
#include <string_view>

namespace MediaGen {

// A resource path names an output inside the content pack ("Pictures/Items/apple",
// without extension). Manifest text decides file names, so it must never reach outside
// the output folder or smuggle in characters a file system or a later tool could read
// differently: only letters, digits and "_-." in "/"-separated parts, no "." or ".."
// part, no leading "/".
class ResourcePath {
public:
    static std::string Check(std::string_view path, const ManifestLine& where);
};

} // namespace MediaGen
