#pragma once
#include "tools/mediagen/MediaJob.h"

#include <optional>

namespace MediaGen {

// "RESOURCE_PATH | recording FILE [SECONDS]": PATH.wav, a recorded sound from the Tux Paint
// stamps (FILE relative to their folder), converted by sox to the game's clip format with
// its silences trimmed, levelled, and cut to at most SECONDS.
class RecordingJob : public MediaJob {
public:
    RecordingJob(ManifestLine origin, std::string resourcePath, std::string file,
                 std::optional<double> seconds);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    // The recording must be there: a missing one names the file and where it comes from.
    void Check(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;
    // The sox effects that follow "sox FILE FORMAT OUTPUT".
    std::vector<std::string> Effects() const;

private:
    std::string file;
    std::optional<double> seconds;
};

} // namespace MediaGen
