/*
 * Builds PocketSphinx decoders and gives one a grammar that accepts a run of single sounds. Make
 * turns the settings into command-line arguments and returns a decoder the caller must free.
 * SetLoop adds the sounds to a decoder as one-sound words, joins them in a two-state grammar and
 * makes that the active search.
 */
#include "platform/speech/SphinxDecoders.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {
// The sounds of the pronunciation dictionary; the free loop is made of one-sound words.
constexpr const char* Sounds[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                  "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                  "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                  "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
} // namespace

namespace SphinxDecoders {

// The end silence is turned from seconds into 10 ms frames, so 0.5 becomes 50; a value that rounds
// to 0 is raised to 1 frame.
ps_decoder_t* Make(const RecogniserSettings& s, bool withDictionary) {
    const auto model = s.modelDir;
    // Eight of each codebook's Gaussians are scored, not four: a child's voice or a noisy room
    // lands far from the few nearest an adult's speech.
    std::vector<std::string> args = {"-hmm",
                                     (model / "en-us").string(),
                                     "-logfn",
                                     "/dev/null",
                                     "-compallsen",
                                     "yes",
                                     "-topn",
                                     "8",
                                     "-vad_postspeech",
                                     std::to_string(std::max(1, int(std::lround(s.endSilence * 100))))};
    if (withDictionary) {
        args.push_back("-dict");
        args.push_back((model / "cmudict-en-us.dict").string());
    }
    // The pointers lead into args, so no argument may be added past this point.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), int32(argv.size()), argv.data(), TRUE);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    return decoder;
}

bool SetLoop(ps_decoder_t* loop, double probability) {
    std::vector<std::string> words;
    for (const char* sound : Sounds) {
        std::string word(1, LoopWordMark);
        for (const char* c = sound; *c; ++c)
            word += char(std::tolower(static_cast<unsigned char>(*c)));
        // A sound the model lacks is refused and left out of the loop. FALSE puts off updating the
        // search, which is built when the grammar is set.
        if (ps_add_word(loop, word.c_str(), sound, FALSE) >= 0) words.push_back(word);
    }
    if (words.empty()) return false;
    logmath_t* lmath = ps_get_logmath(loop);
    fsg_model_t* fsg = fsg_model_init("loop", lmath, 1.0f, 2);
    fsg->start_state = 0;
    fsg->final_state = 1;
    // The probability is shared among the words accepted: 0.39 over all 39 sounds gives each 0.01,
    // kept as a log.
    const int32 each = logmath_log(lmath, probability / double(words.size()));
    for (auto& word : words) {
        const int wid = fsg_model_word_add(fsg, word.c_str());
        // State 0 leads to 1 on the first sound and 1 loops on itself, so at least one sound is
        // needed to reach the final state.
        fsg_model_trans_add(fsg, 0, 1, each, wid);
        fsg_model_trans_add(fsg, 1, 1, each, wid);
    }
    fsg_model_add_silence(fsg, "<sil>", -1, SilenceProbability);
    const bool ok = ps_set_fsg(loop, "loop", fsg) == 0 && ps_set_search(loop, "loop") == 0;
    // The decoder holds its own reference to the grammar, so this gives up only the one made here.
    fsg_model_free(fsg);
    return ok;
}

} // namespace SphinxDecoders
