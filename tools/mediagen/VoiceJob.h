#pragma once
#include "tools/mediagen/MediaJob.h"

#include <memory>

namespace MediaGen {

// "RESOURCE_PATH | TEXT": PATH.wav, the pet saying TEXT in its voice (PetVoice), as 16-bit
// PCM mono at 22050 Hz (what the engine's clips read).
class VoiceJob : public MediaJob {
public:
    static std::unique_ptr<MediaJob> FromLine(const ManifestLine& line);

    VoiceJob(ManifestLine origin, std::string resourcePath, std::string text);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;

private:
    std::string text;
};

} // namespace MediaGen
