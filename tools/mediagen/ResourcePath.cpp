/*
 * Accepts manifest text as an output's name by walking it one '/'-separated part at a time,
 * throwing a ManifestError at the first broken rule and otherwise returning it unchanged.
 */
#include "tools/mediagen/ResourcePath.h"

#include "tools/mediagen/ManifestError.h"

#include <algorithm>

namespace MediaGen {

namespace {
// Plain ranges keep the answer independent of the locale.
bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}
} // namespace

std::string ResourcePath::Check(std::string_view path, const ManifestLine& where) {
    const std::string quoted = "resource path \"" + std::string(path) + "\"";
    if (path.empty()) throw ManifestError(where, "the resource path is missing");
    if (path.front() == '/')
        throw ManifestError(where, quoted + " is absolute; give it relative to the content pack");
    size_t start = 0;
    // With <= the loop runs once more after a final '/': for "a/" start reaches 2, the size, and
    // the empty part found there is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) throw ManifestError(where, quoted + " has an empty part");
        if (part == "." || part == "..")
            throw ManifestError(where, quoted + " may not contain \".\" or \"..\" parts");
        for (char c : part)
            if (!Allowed(c))
                throw ManifestError(where, quoted + " may hold only letters, digits, '_', '-', '.' and '/'");
        start = end + 1;
    }
    return std::string(path);
}

} // namespace MediaGen
