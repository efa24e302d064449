#pragma once
#include <filesystem>
#include <string>

// A copy of the built content pack that a test may change: made of hard links rather than
// copies (the generated media are tens of megabytes), beside the build's own pack so that the
// links stay on one file system, and removed again at the end. A file the test writes replaces
// its link, so the build's pack itself never changes.
class LinkedPack {
public:
    explicit LinkedPack(const std::string& name);
    ~LinkedPack();
    LinkedPack(const LinkedPack&) = delete;
    LinkedPack& operator=(const LinkedPack&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // Any file, by its path in the pack ("Scenes/Tests.json").
    void Write(const std::string& path, const std::string& text) const;
    std::string Read(const std::string& path) const;

private:
    std::filesystem::path root;
};
