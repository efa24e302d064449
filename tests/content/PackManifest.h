#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The media manifests of a content pack: which pictures and clips the generator makes.
class PackManifest {
public:
    struct Entry {
        std::string path;
        std::string rest; // the emoji, the spoken text, or the sound recipe
        int line;
    };

    // Reads every pictures.txt, voice.txt and sounds.txt under a content root's media/; a
    // malformed line is reported in `problems`, with its file and line number.
    explicit PackManifest(const std::filesystem::path& contentRoot);

    std::vector<Entry> pictures, voice, sounds;
    std::vector<std::string> problems;

    // A picture path is covered when it is listed, or is the outline or tint of a listed one.
    bool HasPicture(const std::string& path) const;
    bool HasClip(const std::string& path) const;
    // Every file the generator writes for these manifests, as paths relative to the root.
    std::vector<std::string> GeneratedFiles() const;

private:
    std::set<std::string> picturePaths, clipPaths;
};
