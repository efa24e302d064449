#pragma once
#include "engine/json/JsonNode.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// How the recogniser decides, tuned on generated speech and kept in content
// ("Config/Recogniser"), so that a content pack for other voices can retune it without
// touching code. Every value has a default; the file only lists what it changes.
struct RecogniserSettings {
    static constexpr const char* ResourceExtension = ".json";
    static constexpr const char* Path = "Config/Recogniser";

    // The speech model: a folder holding the acoustic model "en-us" and the pronunciation
    // dictionary "cmudict-en-us.dict", as the pocketsphinx-en-us package lays it out.
    std::filesystem::path modelDir = DefaultModelDir();
    // An expected phrase is taken only when its score, per frame, is at most this far below
    // that of a free loop of sounds over the same audio; anything further off is speech the
    // content does not expect. Lower takes more answers and more wrong ones. The margin is a
    // blend of two, the frames the phrase's words span weighing `ownFramesWeight` against the
    // whole utterance's 1: over the whole utterance alone, the babble of a room around a right
    // answer counts against it; over the phrase's own frames alone, "nobody" would pass for
    // "no", the rest of the word left out.
    double acceptMargin = -11.0;
    // The same in a noisy room (a voice standing less than 25 dB above the room's floor): the
    // noise blurs the scores of right answers and of everything else alike, and the free loop
    // follows the noise, so a phrase must stand closer to the loop to be taken there.
    double noisyAcceptMargin = -10.0;
    double ownFramesWeight = 0.5;
    // The probability of each sound of the free loop: the lower, the more the loop pays for
    // every sound it adds, the more easily a phrase beats it.
    double loopSoundProbability = 1e-4;
    // Seconds of listening without speech before listening fails: long enough for a young
    // child who thinks before answering, short enough that one who has gone away is asked again.
    double timeLimit = 7.0;
    // Seconds of sound kept from before listening opens, once the question has been asked:
    // an answer begun in that time is heard from its start.
    double listenAhead = 1.0;
    // The longest utterance: one that goes on longer is decided as it stands.
    double maxUtterance = 10.0;
    // The silence that ends an utterance, in seconds.
    double endSilence = 0.2;
    // The frequency scales a voice may be heard through, the first until one is chosen. A
    // young child's pitch and formants lie well above the adult speech the model learnt
    // from; heard slower by the right factor, they fall where an adult's would. The first
    // answers of a run are heard at every scale, and the one under which the expected phrases
    // fit them best is kept for the run: a child's voice does not change between questions.
    std::vector<double> voiceScales = {1.0, 0.89, 0.79, 0.71};
    // How many utterances of speech the scale is chosen from.
    int voiceScaleAnswers = 3;
    // Common words heard beside the expected phrases as rivals of them (see RivalWords): the
    // word list (a path under the content root, with its ".txt"; one word a line, most common
    // first, as the build writes it from the model's language model) and the words read from
    // it. Without the list there are no rivals; a list the content names must be there.
    std::string rivalWordsFile = "Speech/Words.txt";
    std::vector<std::string> rivalWords;
    // The share of a phrase's sounds a rival may differ by, and what a rival pays beside a
    // phrase: the lower, the more clearly an utterance must fit the rival to answer nothing.
    double rivalShare = 0.34;
    double rivalWeight = 1e-14;
    // The margin against the free loop a phrase must reach to be taken when a rival fits the
    // utterance better in a quiet room (a voice the model hears less well), and in a noisy
    // room, where the noise after a short answer passes for the rest of a longer word ("no"
    // heard as "nowhere") but a near word fits the phrase well too ("nose" for "no"): there
    // only a phrase that fits far better than the loop is what was said.
    double rivalBar = 3.0;
    double noisyRivalBar = 6.0;
    // What a child says before an answer that changes nothing of it ("it's a dog", "I think
    // it's yellow"): children learning English are taught to answer so. A lead-in may come
    // before a phrase of two or more words or of four or more sounds, and is left out of what
    // was heard; lower-case words separated by single spaces. It pays `leadInWeight` beside the
    // bare phrase, so that only speech it fits is heard with one, and an answer after one must
    // reach a margin `leadInBar` above the usual: the lead-ins let the phrases fit more of what
    // is said. In a noisy room, where the room itself passes for a lead-in, an utterance heard
    // after one is decided by the bare phrases.
    std::vector<std::string> leadIns = {"it's",    "it is",   "that's",      "that is",
                                        "this is", "i think", "i think it's"};
    double leadInWeight = 1e-3;
    double leadInBar = 6.0;
    // How often the words so far are looked at while the child speaks, in seconds.
    double partialInterval = 0.1;

    // The model the build adapted to young voices and noisy rooms, where it still is; else the
    // Debian model's folder as found when the game was built, or the usual place.
    static std::filesystem::path DefaultModelDir();

    // Reads the values a content file sets; throws Engine::ContentError for a bad one. The
    // rival words are not read here.
    static RecogniserSettings FromJson(const Engine::JsonNode& root);
    // Reads the rival words from the list `rivalWordsFile` names under `contentRoot`; whether
    // it could be read.
    bool ReadRivalWords(const std::filesystem::path& contentRoot);
    static std::shared_ptr<RecogniserSettings> LoadResource(const std::filesystem::path& file,
                                                            const std::string& resourcePath);
};
