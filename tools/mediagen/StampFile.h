#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace MediaGen {

// What each output was last generated from: resource output -> recipe fingerprint.
// It lives outside the content pack. An entry is only recorded once its outputs are in
// place, so a lost or stale stamp can only cause extra work, never a stale output.
class StampFile {
public:
    explicit StampFile(std::filesystem::path file);

    const std::string* Find(const std::string& output) const;
    void Set(const std::string& output, std::string fingerprint);
    // Rewrites the file whole (temporary and rename) so a crash keeps the old one.
    void Save() const;

private:
    std::filesystem::path file;
    std::map<std::string, std::string> entries;
};

} // namespace MediaGen
