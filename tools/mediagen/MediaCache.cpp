/*
 * Keeps finished outputs in a shared folder under their fingerprint and copies them back on
 * request, with both directions going through CopyWhole.
 */
#include "tools/mediagen/MediaCache.h"

#include "tools/mediagen/TempOutput.h"

namespace MediaGen {

namespace {
// Copies to a temporary path and commits only after the copy is complete; a std::exception on the
// way becomes false.
bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
    try {
        TempOutput copy(to);
        std::filesystem::copy_file(from, copy.Path(), std::filesystem::copy_options::overwrite_existing);
        copy.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

MediaCache::MediaCache(std::filesystem::path folder) : dir(std::move(folder)) {
}

// For fingerprint "ab12", index 0 and output "x/dog.wav" this gives "ab/ab12-0.wav" under the
// cache folder. The output's own name is left out, so entries with equal recipes share files, and
// a job must list its outputs in a stable order.
std::filesystem::path MediaCache::File(const std::string& fingerprint, size_t index,
                                       const std::string& output) const {
    // A folder per leading pair of digits keeps each folder small.
    return dir / fingerprint.substr(0, 2) /
           (fingerprint + "-" + std::to_string(index) + std::filesystem::path(output).extension().string());
}

bool MediaCache::Fetch(const std::string& fingerprint, const std::vector<std::string>& outputs,
                       const std::filesystem::path& outDir) const {
    std::error_code ignored;
    // Looks for all files before copying any, so an incomplete entry leaves the output folder
    // untouched. A copy that fails later may leave some outputs replaced.
    for (size_t i = 0; i < outputs.size(); ++i)
        if (!std::filesystem::is_regular_file(File(fingerprint, i, outputs[i]), ignored)) return false;
    for (size_t i = 0; i < outputs.size(); ++i)
        if (!CopyWhole(File(fingerprint, i, outputs[i]), outDir / outputs[i])) return false;
    return true;
}

void MediaCache::Store(const std::string& fingerprint, const std::vector<std::string>& outputs,
                       const std::filesystem::path& outDir) const {
    for (size_t i = 0; i < outputs.size(); ++i)
        CopyWhole(outDir / outputs[i], File(fingerprint, i, outputs[i]));
}

} // namespace MediaGen
