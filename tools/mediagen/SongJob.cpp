#include "tools/mediagen/SongJob.h"

#include "tools/mediagen/PetVoice.h"
#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace MediaGen {

namespace {
// The tune stays under the words, loud enough to sing to.
constexpr float TuneLevel = 0.25f;
// The words come in just after the phrase's first note has sounded, and leave a breath
// before the next phrase.
constexpr double Lead = 0.05, Breath = 0.1;

double Seconds(const std::vector<Instrument::Note>& notes) {
    double total = 0;
    for (const auto& n : notes)
        total += n.seconds;
    return total;
}

// The phrase's words in the pet's voice, fitted to it with sox's tempo (which keeps the pitch)
// when they are longer than `room`, or drawn out when much shorter.
std::vector<float> Words(const Toolbox& tools, const std::string& words, double room,
                         const std::filesystem::path& beside) {
    TempOutput said(beside);
    PetVoice::Say(tools, words, said.Path());
    auto info = WavInfo::Read(said.Path(), true);
    if (!info) throw std::runtime_error("the words \"" + words + "\" gave no clip");
    // Words much shorter than their phrase are drawn out a little, chanted to the tune.
    const double length = info->Seconds();
    const double wanted = std::clamp(room * 0.75, length, length * SongJob::MostDrawl);
    if (length <= room && wanted <= length * 1.05) return std::move(info->samples);
    const double hurry = length / std::min(room, wanted);
    if (hurry > SongJob::MostHurry)
        throw std::runtime_error("the words \"" + words + "\" take " + SoxFormat::Number(length) +
                                 " s, and their phrase leaves them only " + SoxFormat::Number(room) +
                                 " s: give the phrase longer notes or fewer words");
    TempOutput hurried(beside);
    SoxFormat::Run(tools.sox,
                   {said.Path().string(), hurried.Path().string(), "tempo", "-s", SoxFormat::Number(hurry)});
    info = WavInfo::Read(hurried.Path(), true);
    if (!info) throw std::runtime_error("sox gave no clip for the words \"" + words + "\"");
    return std::move(info->samples);
}
} // namespace

SongJob::SongJob(ManifestLine origin, std::string resourcePath, std::string text, std::vector<Phrase> parts)
    : MediaJob(std::move(origin), std::move(resourcePath)), description(std::move(text)),
      phrases(std::move(parts)) {
}

std::vector<std::string> SongJob::Outputs() const {
    return {ResourcePath() + ".wav"};
}

std::string SongJob::Recipe(const Toolbox&) const {
    std::string recipe = "song 3\n" + PetVoice::Recipe("a song's words") + "\n";
    return recipe + description;
}

void SongJob::Generate(const Toolbox& tools) const {
    const auto finalPath = tools.outDir / Outputs().front();
    std::vector<Instrument::Note> tune;
    for (const auto& p : phrases)
        tune.insert(tune.end(), p.notes.begin(), p.notes.end());
    std::vector<float> mix = Instrument::Play(Instrument::Kind::Piano, tune, SoxFormat::Rate);
    for (float& s : mix)
        s *= TuneLevel;

    double at = 0;
    for (const auto& p : phrases) {
        const double length = Seconds(p.notes);
        if (!p.words.empty()) {
            const auto words = Words(tools, p.words, std::max(0.1, length - Lead - Breath), finalPath);
            const size_t start = static_cast<size_t>(std::lround((at + Lead) * SoxFormat::Rate));
            for (size_t i = 0; i < words.size() && start + i < mix.size(); ++i)
                mix[start + i] += words[i];
        }
        at += length;
    }
    float peak = 0;
    for (const float s : mix)
        peak = std::max(peak, std::abs(s));
    if (peak > 0.9f)
        for (float& s : mix)
            s *= 0.9f / peak;
    TempOutput clip(finalPath);
    WavInfo::Write(clip.Path(), mix, SoxFormat::Rate);
    clip.Commit();
}

} // namespace MediaGen
