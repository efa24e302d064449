#pragma once
#include "tools/mediagen/Instrument.h"
#include "tools/mediagen/MediaJob.h"

namespace MediaGen {

// "RESOURCE_PATH | trumpet|bell|piano NOTES [& NOTES]...": PATH.wav, the notes played by
// one of our instruments (Instrument); several note lists separated by '&' sound together,
// as a tune over its accompaniment.
class InstrumentJob : public MediaJob {
public:
    using Voice = std::vector<Instrument::Note>;

    InstrumentJob(ManifestLine origin, std::string resourcePath, std::string description,
                  Instrument::Kind kind, std::vector<Voice> voices);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;

    // The voices played and mixed, peaking at 0.9; as long as the longest voice.
    static std::vector<float> Mix(Instrument::Kind kind, const std::vector<Voice>& voices);

private:
    std::string description;
    Instrument::Kind kind;
    std::vector<Voice> voices;
};

} // namespace MediaGen
