#include "tools/mediagen/VoiceJob.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/ProcessRunner.h"
#include "tools/mediagen/ResourcePath.h"
#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <stdexcept>

namespace MediaGen {

namespace {
// espeak-ng pads every line with about a third of a second of silence; trimmed, the pet
// answers as soon as the line ends. A little padding stays so nothing starts abruptly.
const std::vector<std::string> TrimAndLevel{"silence", "1",  "0.01", "0.2%", "reverse",
                                            "silence", "1",  "0.01", "0.2%", "reverse",
                                            "norm",    "-1", "pad",  "0.02", "0.05"};

void Expect(const ProcessResult& result, const std::string& what) {
    if (result.exitCode != 0)
        throw std::runtime_error(what + " failed (exit " + std::to_string(result.exitCode) +
                                 "): " + result.output);
}
} // namespace

std::unique_ptr<MediaJob> VoiceJob::FromLine(const ManifestLine& line) {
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
    std::string recipe = "voice 1\n" + std::string(Voice) + " " + std::to_string(WordsPerMinute) + " " +
                         std::to_string(Pitch) + "\n";
    for (const auto& arg : TrimAndLevel)
        recipe += arg + " ";
    return recipe + "\n" + text;
}

void VoiceJob::Generate(const Toolbox& tools) const {
    const auto finalPath = tools.outDir / Outputs().front();
    TempOutput spoken(finalPath), clip(finalPath);
    // "--" ends the options: a line that starts with '-' is still something to say.
    Expect(
        ProcessRunner::Run(tools.espeak, {"-v", Voice, "-s", std::to_string(WordsPerMinute), "-p",
                                          std::to_string(Pitch), "-w", spoken.Path().string(), "--", text}),
        "espeak-ng");
    auto args = SoxFormat::Arguments();
    args.insert(args.begin(), spoken.Path().string());
    args.push_back(clip.Path().string());
    args.insert(args.end(), TrimAndLevel.begin(), TrimAndLevel.end());
    Expect(ProcessRunner::Run(tools.sox, args), "sox");
    const auto info = WavInfo::Read(clip.Path());
    if (!info || info->peak < 0.01)
        throw std::runtime_error("the text \"" + text + "\" gave no audible speech");
    clip.Commit();
}

} // namespace MediaGen
