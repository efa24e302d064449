#pragma once
#include "tools/mediagen/MediaJob.h"

#include <memory>

namespace MediaGen {

// "RESOURCE_PATH EMOJI": PATH.png (the coloured picture), PATH_shadow.png (its dark
// silhouette) and PATH_tint.png (light greyscale, for colour variations).
class PictureJob : public MediaJob {
public:
    static std::unique_ptr<MediaJob> FromLine(const ManifestLine& line);

    PictureJob(ManifestLine origin, std::string resourcePath, std::string emoji, char32_t baseCodePoint);

    Lane RunsOn() const override { return Lane::Pictures; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Check(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;

private:
    std::string emoji;
    char32_t baseCodePoint;
};

} // namespace MediaGen
