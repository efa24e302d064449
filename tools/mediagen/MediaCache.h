#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace MediaGen {

// Outputs kept by the fingerprint of their recipe in a folder that several build trees share
// (the ordinary and the sanitizer tree make the very same media): a tree that finds an entry
// copies it rather than running the tools again. Files are written whole before they are
// named, so a tree reading while another writes finds an entry complete or not at all.
class MediaCache {
public:
    explicit MediaCache(std::filesystem::path dir);

    // Copies the entry's files to the outputs; false, with nothing changed that matters,
    // when any is missing or cannot be copied.
    bool Fetch(const std::string& fingerprint, const std::vector<std::string>& outputs,
               const std::filesystem::path& outDir) const;
    // Keeps copies of the outputs under the fingerprint; a failure only costs a later tree
    // the work, so it is not reported.
    void Store(const std::string& fingerprint, const std::vector<std::string>& outputs,
               const std::filesystem::path& outDir) const;

private:
    std::filesystem::path File(const std::string& fingerprint, size_t index, const std::string& output) const;

    std::filesystem::path dir;
};

} // namespace MediaGen
