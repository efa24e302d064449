#include "tools/mediagen/RecordingJob.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <stdexcept>

namespace MediaGen {

RecordingJob::RecordingJob(ManifestLine origin, std::string resourcePath, std::string recording,
                           std::optional<double> most)
    : MediaJob(std::move(origin), std::move(resourcePath)), file(std::move(recording)), seconds(most) {
}

std::vector<std::string> RecordingJob::Outputs() const {
    return {ResourcePath() + ".wav"};
}

std::vector<std::string> RecordingJob::Effects() const {
    // Some stamps are stereo and some far quieter than others; the hum below 40 Hz that
    // several carry is no part of the animal. The silences are trimmed from both ends, the
    // end turned to the front to be faded out (sox cannot fade an end it has not read yet).
    std::vector<std::string> effects{"remix", "-", "highpass", "40", "silence", "1", "0.01", "0.5%"};
    if (seconds) effects.insert(effects.end(), {"trim", "0", SoxFormat::Number(*seconds)});
    effects.insert(effects.end(), {"reverse", "silence", "1", "0.01", "0.5%", "fade", "h", "0.05", "reverse",
                                   "fade", "h", "0.005", "norm", "-1", "pad", "0.02", "0.05"});
    return effects;
}

std::string RecordingJob::Recipe(const Toolbox& tools) const {
    // The recording's size stands for its content: a new package version with other
    // recordings makes the clips again.
    std::error_code ignored;
    const auto size = std::filesystem::file_size(tools.recordings / file, ignored);
    std::string recipe = "recording 1\n" + file + " " + std::to_string(size) + "\n";
    for (const auto& e : Effects())
        recipe += e + " ";
    return recipe;
}

void RecordingJob::Check(const Toolbox& tools) const {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(tools.recordings / file, ignored))
        throw ManifestError(Origin(),
                            "the recording " + (tools.recordings / file).string() +
                                " is missing: it comes from the Debian package tuxpaint-stamps-default "
                                "(scripts/stamps.sh takes its sounds out of it)");
}

void RecordingJob::Generate(const Toolbox& tools) const {
    TempOutput clip(tools.outDir / Outputs().front());
    std::vector<std::string> args{(tools.recordings / file).string()};
    const auto format = SoxFormat::Arguments();
    args.insert(args.end(), format.begin(), format.end());
    args.push_back(clip.Path().string());
    const auto effects = Effects();
    args.insert(args.end(), effects.begin(), effects.end());
    SoxFormat::Run(tools.sox, args);
    const auto info = WavInfo::Read(clip.Path());
    if (!info || info->peak < 0.01 || info->Seconds() < 0.1)
        throw std::runtime_error("the recording " + file + " gave no audible sound");
    clip.Commit();
}

} // namespace MediaGen
