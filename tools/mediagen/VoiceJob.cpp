/*
 * Turns a manifest line into a job that speaks a text into a WAV file. FromLine splits and checks
 * the line, Recipe combines the text with what PetVoice reports for it, and Generate has PetVoice
 * write to a temporary that is then committed.
 */
#include "tools/mediagen/VoiceJob.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/PetVoice.h"
#include "tools/mediagen/ResourcePath.h"
#include "tools/mediagen/TempOutput.h"

namespace MediaGen {

std::unique_ptr<MediaJob> VoiceJob::FromLine(const ManifestLine& line) {
    // Only the first bar separates the fields: "pet/hi | one | two" gives the path "pet/hi" and
    // the text "one | two".
    const size_t bar = line.text.find('|');
    if (bar == std::string::npos)
        throw ManifestError(line, "expected \"RESOURCE_PATH | TEXT\", the '|' is missing");
    const std::string path =
        ResourcePath::Check(ManifestReader::Trim(std::string_view(line.text).substr(0, bar)), line);
    const std::string text(ManifestReader::Trim(std::string_view(line.text).substr(bar + 1)));
    if (text.empty()) throw ManifestError(line, "the text to speak is missing after '|'");
    return std::make_unique<VoiceJob>(line, path, text);
}

VoiceJob::VoiceJob(ManifestLine origin, std::string resourcePath, std::string spoken)
    : MediaJob(std::move(origin), std::move(resourcePath)), text(std::move(spoken)) {
}

std::vector<std::string> VoiceJob::Outputs() const {
    return {ResourcePath() + ".wav"};
}

std::string VoiceJob::Recipe(const Toolbox&) const {
    return "voice 2\n" + PetVoice::Recipe(text) + "\n" + text;
}

void VoiceJob::Generate(const Toolbox& tools) const {
    TempOutput clip(tools.outDir / Outputs().front());
    // If Say throws, Commit is not reached and the previous clip stays in place.
    PetVoice::Say(tools, text, clip.Path());
    clip.Commit();
}

} // namespace MediaGen
