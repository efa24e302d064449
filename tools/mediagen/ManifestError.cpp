/*
 * Builds the text of a manifest error, both constructors ending in the same "place: message" form.
 */
#include "tools/mediagen/ManifestError.h"

namespace MediaGen {

namespace {
// Line numbers start at 1, so 0 means the file as a whole: "sounds.txt:12" against plain
// "sounds.txt".
std::string Where(const std::filesystem::path& file, int line) {
    return line > 0 ? file.string() + ":" + std::to_string(line) : file.string();
}
} // namespace

ManifestError::ManifestError(const ManifestLine& line, const std::string& message)
    : ManifestError(line.file, line.number, message) {
}

ManifestError::ManifestError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(Where(file, line) + ": " + message) {
}

} // namespace MediaGen
