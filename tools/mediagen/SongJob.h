#pragma once
#include "tools/mediagen/Instrument.h"
#include "tools/mediagen/MediaJob.h"

namespace MediaGen {

// "RESOURCE_PATH | song NOTES = WORDS / NOTES = WORDS / ...": PATH.wav, a song to sing
// along with. The tune is played on soft keys, and over each phrase of it the pet chants
// that phrase's words in its own voice (PetVoice), starting with the phrase's first note
// and finished by its end. A phrase may have no words: an instrumental bar.
class SongJob : public MediaJob {
public:
    struct Phrase {
        std::vector<Instrument::Note> notes;
        std::string words;
    };
    // Words may be hurried to fit their phrase, up to this much faster than they are said.
    static constexpr double MostHurry = 1.5;
    // and drawn out, up to this much slower, where they would leave most of it empty.
    static constexpr double MostDrawl = 1.3;

    SongJob(ManifestLine origin, std::string resourcePath, std::string description,
            std::vector<Phrase> phrases);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;

private:
    std::string description;
    std::vector<Phrase> phrases;
};

} // namespace MediaGen
