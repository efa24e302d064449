/*
 * Makes one wav clip from lists of notes: Mix plays the voices, adds them up and levels the sum,
 * and Generate writes the result through a temporary output.
 */
#include "tools/mediagen/InstrumentJob.h"

#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <algorithm>
#include <cmath>

namespace MediaGen {

InstrumentJob::InstrumentJob(ManifestLine origin, std::string resourcePath, std::string text,
                             Instrument::Kind k, std::vector<Voice> parts)
    : MediaJob(std::move(origin), std::move(resourcePath)), description(std::move(text)), kind(k),
      voices(std::move(parts)) {
}

std::vector<std::string> InstrumentJob::Outputs() const {
    return {ResourcePath() + ".wav"};
}

std::string InstrumentJob::Recipe(const Toolbox&) const {
    // The kind and the voices are not written here, so the description has to differ whenever they
    // do. The number has to change when the synthesis does, or old fingerprints would still match.
    return "instrument 3\n" + description;
}

std::vector<float> InstrumentJob::Mix(Instrument::Kind kind, const std::vector<Voice>& voices) {
    std::vector<float> mix;
    for (const auto& voice : voices) {
        // Play brings a sounding voice to a peak of 0.9, so a tune with one accompaniment can
        // reach 0.9 + 0.45 = 1.35, which the scaling below brings back to 0.9.
        const auto played = Instrument::Play(kind, voice, SoxFormat::Rate);
        if (played.size() > mix.size()) mix.resize(played.size(), 0.0f);
        // Under the first voice (the tune) the others accompany it more quietly.
        const float level = &voice == &voices.front() ? 1.0f : 0.5f;
        for (size_t i = 0; i < played.size(); ++i)
            mix[i] += level * played[i];
    }
    float peak = 0;
    for (const float s : mix)
        peak = std::max(peak, std::abs(s));
    // A mix of nothing but rests has no peak to divide by and stays silent.
    if (peak > 0)
        for (float& s : mix)
            s *= 0.9f / peak;
    return mix;
}

void InstrumentJob::Generate(const Toolbox& tools) const {
    TempOutput clip(tools.outDir / Outputs().front());
    WavInfo::Write(clip.Path(), Mix(kind, voices), SoxFormat::Rate);
    clip.Commit();
}

} // namespace MediaGen
