#pragma once
#include "tools/mediagen/MediaJob.h"

#include <filesystem>
#include <memory>

namespace MediaGen {

// "RESOURCE_PATH DRAWING.svg WIDTH": PATH.png, the drawing (a file beside the manifest)
// rendered by librsvg WIDTH pixels wide on a transparent ground, its height kept in
// proportion. Drawing parts apart lets the game move and swap them.
class VectorJob : public MediaJob {
public:
    static constexpr int MaxWidth = 2048;

    static std::unique_ptr<MediaJob> FromLine(const ManifestLine& line);

    VectorJob(ManifestLine origin, std::string resourcePath, std::filesystem::path drawing, int width);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Check(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;

private:
    std::filesystem::path drawing;
    int width;
};

} // namespace MediaGen
