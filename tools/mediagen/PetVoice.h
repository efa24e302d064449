#pragma once
#include "tools/mediagen/Toolbox.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace MediaGen {

// The pet's voice: festival's HTS US English female voice, made younger by raising it a
// few semitones with sox and slowed to a pace children learning the language can follow;
// a word said on its own (an item's name) slower still, so each sound of it is heard.
// espeak-ng says only what festival cannot: text beyond plain ASCII, which festival's
// English lexicon has no pronunciation for, and anything festival fails on.
class PetVoice {
public:
    static constexpr const char* FestivalVoice = "cmu_us_slt_arctic_hts";
    // The voice the check looks for, from the Debian package festvox-us-slt-hts.
    static constexpr const char* FestivalVoiceFile =
        "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice";
    // sox's speed raises the pitch and the formants together, as a smaller speaker's are,
    // and shortens the clip by the same factor, which the slower festival rate makes up.
    static constexpr int RaiseCents = 300;
    static constexpr double LineRate = 0.75; // festival's speaking rate, 1 being its own
    static constexpr double WordRate = 0.62;

    // The fallback's settings: American English, a female variant pitched up and slowed
    // from espeak-ng's 175 words a minute.
    static constexpr const char* EspeakVoice = "en-us+f3";
    static constexpr int EspeakWordsPerMinute = 140;
    static constexpr int EspeakPitch = 65;

    enum class Engine { Festival, Espeak };

    // A word or a two-word name with no sentence punctuation: "corn", "teddy bear".
    static bool IsWord(std::string_view text);
    static Engine EngineFor(std::string_view text);
    // Everything that decides how `text` sounds, for the generator's fingerprints.
    static std::string Recipe(std::string_view text);
    // Says `text` into `clip`, in the game's clip format with little silence around it.
    // Throws std::runtime_error when no engine gave audible speech.
    static void Say(const Toolbox& tools, const std::string& text, const std::filesystem::path& clip);
    // How many texts espeak-ng has said in this process, for the generator's summary: a
    // plain English line among them means festival failed on it.
    static int SaidByEspeak() { return saidByEspeak; }

private:
    static inline std::atomic<int> saidByEspeak{0};
};

} // namespace MediaGen
