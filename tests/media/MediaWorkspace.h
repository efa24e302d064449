#pragma once
#include "tools/mediagen/ProcessRunner.h"

#include <filesystem>
#include <string>
#include <vector>

// A scratch folder with manifests, an output folder and a stamp file, and the media
// generator run on them as the build runs it. Removed again when the test ends.
class MediaWorkspace {
public:
    MediaWorkspace();
    ~MediaWorkspace();
    MediaWorkspace(const MediaWorkspace&) = delete;
    MediaWorkspace& operator=(const MediaWorkspace&) = delete;

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path Out() const { return root / "out"; }
    std::filesystem::path Output(const std::string& relative) const { return Out() / relative; }
    // Writes root/KIND.txt; KIND is pictures, voice, sounds or vectors.
    std::filesystem::path WriteManifest(const std::string& kind, const std::string& content);

    // Runs the generator over every manifest written so far; `extra` arguments come last
    // so they override the tool paths.
    MediaGen::ProcessResult Generate(const std::vector<std::string>& extra = {}) const;
    // Every file under the output folder, relative to it.
    std::vector<std::string> OutputFiles() const;

private:
    std::filesystem::path root;
    std::vector<std::string> manifestArgs;
};
