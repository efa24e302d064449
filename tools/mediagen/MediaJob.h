#pragma once
#include "tools/mediagen/ManifestLine.h"
#include "tools/mediagen/Toolbox.h"

#include <string>
#include <vector>

namespace MediaGen {

// One manifest entry and how to make its files.
class MediaJob {
public:
    // SDL_ttf is not thread-safe, so pictures are drawn one after another on a lane of
    // their own while the external tools run side by side on the other.
    enum class Lane { Tools, Pictures };

    MediaJob(ManifestLine origin, std::string resourcePath);
    virtual ~MediaJob() = default;

    const ManifestLine& Origin() const { return origin; }
    const std::string& ResourcePath() const { return resourcePath; }

    virtual Lane RunsOn() const = 0;
    // The files made, relative to the output folder; the first one names the entry.
    virtual std::vector<std::string> Outputs() const = 0;
    // Everything that decides the outputs' content, so that a change to any of it
    // regenerates them. Each recipe starts with a version to bump when the way a kind
    // of media is made changes.
    virtual std::string Recipe(const Toolbox& tools) const = 0;
    // Faults only visible with the tools at hand (a picture the font lacks); throws
    // ManifestError. Run for every entry before anything is generated.
    virtual void Check(const Toolbox& tools) const;
    // Makes the outputs; throws std::runtime_error. Outputs appear whole or not at all.
    virtual void Generate(const Toolbox& tools) const = 0;

private:
    ManifestLine origin;
    std::string resourcePath;
};

} // namespace MediaGen
