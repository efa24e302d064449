// The recogniser on generated speech, as the game listens: every answer the default content
// accepts, said at the moment the game waits for it (the standby question, a chat tree's
// yes/no choice, each Guess and Quiz question), with the phrase set the game then listens
// for, and twenty unrelated phrases at those moments, fed through the phrase decoder in the
// blocks the SDL microphone delivers (1024 samples, 64 ms). One benchmark per set of speech,
// each with a decoder of its own as a new player's device would have:
//   adult            the two plain espeak-ng voices in a quiet room
//   child_tune       child-like voices the settings were tuned on
//   child_report     other child-like voices, held apart from tuning
//   noisy10_tune / noisy10_report, noisy5_tune / noisy5_report
//                    adult voices in pink noise and in the babble of other talkers (by turns)
//                    at 10 and 5 dB signal-to-noise ratio, tuning and held-apart voices
//   child_other, noisy10_other, noisy5_other
//                    the same with voices unlike all of those, some with another accent,
//                    that neither the settings nor the speech model were made with
//   child_flite, noisy10_flite, noisy5_flite
//                    the same with two of flite's voices: another synthesizer than all of
//                    the above, its voices cut from recordings of people, from which neither
//                    the settings nor the speech model were made
//   hall_child       the held-apart child-like voices in a large bare room (a classroom, a
//                    hall) instead of a small one
//   rooms10_report, rooms5_report
//                    the held-apart adult voices with music and with a fan's white noise (by
//                    turns) at 10 and 5 dB: rooms that neither the settings nor the speech
//                    model were made with
//   sentences_tune, sentences_report, noisy10_sentences
//                    the child-like tuning and held-apart voices, and the held-apart adult
//                    voices at 10 dB, with each answer to a question said after a lead-in
//                    ("it's a cow", "that is a cow")
// Each reports, on one core (one thread, every decoder in turn):
//   rtf         decoding time over the duration of the sound heard, all utterances together
//   latency_ms  median time from the end of speech to the final result: the sound that has
//               to arrive after it (the silence that ends an utterance, rounded up to whole
//               blocks) plus the decoding time, within the block that brings the result, until
//               it comes out (what the decoder does after handing it on delays nobody)
//   latency_p90_ms, recognised_pct (answers taken as the answer they are, at their moment),
//   false_matches (unrelated phrases taken as an answer at the standby question, the yes/no
//   choice and one question each, final or partial; out of false_trials),
//   near_matches (words close to an answer but not one, "kitten" or "ball", taken as one at
//   the yes/no choice or a question), yes_no_matches (unrelated or near words taken for yes
//   or no), no_sound_alikes ("hello", "nose" or "snow" taken for no), noise_matches (a noisy
//   room alone, nobody speaking, taken as an answer at a moment, for as long as the game
//   listens; out of noise_trials: every moment once in each of the set's noisy rooms),
//   phrase_sets (the searches the decoder keeps)
// and prints to stderr how recognition and false matches move with the acceptance margin;
// with ZANDOR_VERDICTS set, also one tab-separated line per utterance (kind, moment, said,
// best phrase, whether it answers, margin, speech frames, frames, steps above the floor, the
// voice's scale, milliseconds from the end of speech to the result, dB by which the loudest
// step stood above the noise floor).
// Each voice is a new player; the scale its decoder chose for it goes to stderr.
// A second benchmark times switching the decoder between phrase sets it already knows.
#include "../tests/recogniser/SyntheticSpeech.h"

#include "app/ExpectedPhrases.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include "platform/speech/PhraseDecoder.h"

#include "engine/resources/Resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

namespace {

using Trevam::Utils::SpeechPhrases;
using Zandor::Managers::ChatManager;

constexpr size_t Block = 1024;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Words that sound like answers of the content without being any: where a margin on scores
// reaches its limit. Reported, not tuned on.
const std::vector<std::string> NearWords = {"banana",    "kitten", "tiger",    "orange", "horse",
                                            "yesterday", "nose",   "snow",     "cookie", "ball",
                                            "monkey",    "blue",   "sandwich", "grass",  "chair"};

// A moment the game waits for an answer: what it listens for then, and which phrases the
// chat manager takes as the same answer (the yes words, the no words, one question's answers).
struct Moment {
    std::string label;
    std::vector<std::string> phrases;
    std::vector<std::set<std::string>> answers;
    bool yesNo = false;

    bool Answers(const std::string& said, const std::string& heard) const {
        return std::any_of(answers.begin(), answers.end(),
                           [&](const auto& a) { return a.contains(said) && a.contains(heard); });
    }
    bool AnswersAnything(const std::string& heard) const {
        return std::any_of(answers.begin(), answers.end(), [&](const auto& a) { return a.contains(heard); });
    }
};

std::set<std::string> Normalised(const std::vector<std::string>& words) {
    std::set<std::string> out;
    for (const auto& w : words)
        out.insert(SpeechPhrases::Normalise(w));
    return out;
}

// The moments of the default content, each with the phrases the game's recogniser is given then.
struct Content {
    std::vector<Moment> moments;
    size_t firstQuestion = 0;

    Content() {
        Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
        auto& data = Trevam::Data::DataManager::Instance();
        data.Register<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
        auto game = data.Get<Trevam::Data::GameData>();
        ChatManager chat;
        const auto awaited = [&] { return App::ExpectedPhrases::Awaited(chat); };

        chat.standbyChecking = true;
        moments.push_back({"standby", awaited(), {{ChatManager::CodeYES}, {ChatManager::CodeNO}}, true});
        chat.standbyChecking = false;

        DialogueEngine::ChoiceRequest choice;
        choice.options = {{ChatManager::CodeYES, 0}, {ChatManager::CodeNO, 1}};
        chat.selectedInfo = choice;
        moments.push_back(
            {"yes/no choice", awaited(), {Normalised(chat.AnswersYes), Normalised(chat.AnswersNo)}, true});
        chat.selectedInfo.reset();

        firstQuestion = moments.size();
        for (const auto* themes : {&game->GuessGame, &game->QuizGame})
            for (auto& theme : *themes)
                for (auto& item : theme->items) {
                    chat.selectedQuestion = item;
                    moments.push_back({item->id, awaited(), {Normalised(item->answers)}, false});
                }
        chat.selectedQuestion.reset();
    }
};

struct Heard {
    enum class Kind { Expected, Unrelated, Near, Noise } kind;
    const Moment* moment = nullptr;
    std::string said;
    std::string final;
    std::vector<std::string> partials;
    PhraseDecoder::Verdict verdict;
    double latency = 0;

    // Whether the chat manager, at this moment, would take something heard as an answer.
    bool TakenAsAnswer() const {
        auto all = partials;
        all.push_back(final);
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& t) { return moment->AnswersAnything(t); });
    }
};

struct Run {
    std::vector<Heard> heard;
    double cpu = 0;
    double audio = 0;
};

// A set of speech: its voices, and the rooms its utterances are heard in by turns. In
// sentences, each answer to a question comes after one of the lead-ins the recogniser knows, in
// turn ("it's a cow", "that is a cow"), as children learning English are taught to answer.
struct SpeechSet {
    std::vector<SyntheticSpeech::Voice> voices;
    std::vector<SyntheticSpeech::Room> rooms = {{}};
    bool sentences = false;
};

SpeechSet Noisy(std::vector<SyntheticSpeech::Voice> voices, double snrDb) {
    using Noise = SyntheticSpeech::Room::Noise;
    return {std::move(voices), {{Noise::Pink, snrDb}, {Noise::Babble, snrDb}}};
}

// Rooms that nothing is tuned on and the speech model never hears: music (the game's tune for
// its main room, as a radio would play it) and a fan's white noise.
SpeechSet OtherRooms(std::vector<SyntheticSpeech::Voice> voices, double snrDb) {
    using Noise = SyntheticSpeech::Room::Noise;
    return {std::move(voices), {{Noise::Music, snrDb}, {Noise::White, snrDb}}};
}

SpeechSet InSentences(SpeechSet set) {
    set.sentences = true;
    return set;
}

// What is said for `phrase` at the moment numbered `moment`, the `n`th answer of the run.
std::string Said(const SpeechSet& set, const Content& content, size_t moment, const std::string& phrase,
                 const std::vector<std::string>& leadIns, size_t n) {
    if (!set.sentences || leadIns.empty() || moment < content.firstQuestion) return phrase;
    return leadIns[n % leadIns.size()] + " " + phrase;
}

// The voices in a large bare room instead of a small one.
SpeechSet InAHall(std::vector<SyntheticSpeech::Voice> voices) {
    for (auto& voice : voices)
        voice.hall = true;
    return {std::move(voices)};
}

// Everything a set says, made before any of it is timed.
void Prepare(const SpeechSet& set, const Content& content, const std::vector<std::string>& leadIns) {
    std::vector<std::pair<std::string, SyntheticSpeech::Voice>> wanted;
    for (const auto& voice : set.voices) {
        size_t n = 0;
        for (size_t m = 0; m < content.moments.size(); ++m)
            for (const auto& phrase : content.moments[m].phrases)
                wanted.emplace_back(Said(set, content, m, phrase, leadIns, n++), voice);
        for (const auto& phrase : SyntheticSpeech::UnrelatedPhrases())
            wanted.emplace_back(phrase, voice);
        for (const auto& word : NearWords)
            wanted.emplace_back(word, voice);
    }
    SyntheticSpeech::Prepare(wanted);
}

Run HearEverything(PhraseDecoder& decoder, const Content& content, const SpeechSet& set, double timeLimit) {
    Run run;
    // The lead-ins the recogniser knows unless its content says otherwise, whatever the
    // settings measured: the sentences stay the same when the lead-ins heard change.
    const auto leadIns = RecogniserSettings().leadIns;
    size_t said = 0;
    // `answer` is the phrase that the sound says, a lead-in before it or not.
    const auto hearSound = [&](const std::vector<int16_t>& samples, size_t speechEnd, Heard::Kind kind,
                               const Moment& moment, const std::string& answer) {
        Heard h;
        h.kind = kind;
        h.moment = &moment;
        h.said = SpeechPhrases::Normalise(answer);
        // As the game does when listening starts: a set it knew already is a switch.
        const double setUp = ThreadSeconds();
        decoder.SetPhrases(moment.phrases);
        decoder.Start();
        run.cpu += ThreadSeconds() - setUp;
        size_t fed = 0;
        double blockStart = 0, resultCpu = 0;
        bool done = false;
        const auto emit = [&](const PhraseDecoder::Event& e) {
            if (e.kind == PhraseDecoder::Event::Kind::Partial) h.partials.push_back(e.text);
            if (e.kind != PhraseDecoder::Event::Kind::Final) return;
            resultCpu = ThreadSeconds() - blockStart;
            h.final = e.text;
            done = true;
        };
        while (!done && fed < samples.size() && decoder.Listening()) {
            const size_t n = std::min(Block, samples.size() - fed);
            blockStart = ThreadSeconds();
            decoder.Process(samples.data() + fed, n, emit);
            run.cpu += ThreadSeconds() - blockStart;
            fed += n;
        }
        if (!done) {
            blockStart = ThreadSeconds();
            decoder.EndOfAudio("the recording ended", emit);
            run.cpu += ThreadSeconds() - blockStart;
        }
        run.audio += double(fed) / SyntheticSpeech::Rate;
        h.verdict = decoder.LastVerdict();
        h.latency = double(fed > speechEnd ? fed - speechEnd : 0) / SyntheticSpeech::Rate + resultCpu;
        run.heard.push_back(std::move(h));
    };
    auto hear = [&](const std::string& words, const SyntheticSpeech::Voice& voice, Heard::Kind kind,
                    const Moment& moment, const std::string& answer) {
        const auto samples = SyntheticSpeech::Say(words, voice, set.rooms[said++ % set.rooms.size()]);
        hearSound(samples, samples.size() - size_t(SyntheticSpeech::After * SyntheticSpeech::Rate), kind,
                  moment, answer);
    };
    const auto& m = content.moments;
    const size_t questions = m.size() - content.firstQuestion;
    // Unrelated and near words are each heard at one question, in turn, so that between them
    // the voices reach every question.
    size_t turn = 0;
    const auto nextQuestion = [&]() -> const Moment& {
        return m[content.firstQuestion + turn++ % questions];
    };
    for (const auto& voice : set.voices) {
        // Each voice is a player of their own, in a run of their own.
        decoder.NewSpeaker();
        size_t n = 0;
        for (size_t i = 0; i < m.size(); ++i)
            for (const auto& phrase : m[i].phrases)
                hear(Said(set, content, i, phrase, leadIns, n++), voice, Heard::Kind::Expected, m[i], phrase);
        for (const auto& phrase : SyntheticSpeech::UnrelatedPhrases()) {
            for (size_t yesNo = 0; yesNo < content.firstQuestion; ++yesNo)
                hear(phrase, voice, Heard::Kind::Unrelated, m[yesNo], phrase);
            hear(phrase, voice, Heard::Kind::Unrelated, nextQuestion(), phrase);
        }
        for (const auto& word : NearWords) {
            hear(word, voice, Heard::Kind::Near, m[1], word);
            hear(word, voice, Heard::Kind::Near, nextQuestion(), word);
        }
        std::fprintf(stderr, "%s heard through scale %.2f\n", voice.Label().c_str(), decoder.VoiceScale());
    }
    // Nobody answers, and the room goes on for as long as the game listens, at every moment and
    // in each of the set's noisy rooms, each time another stretch of its noise.
    size_t seed = 0;
    for (const auto& room : set.rooms) {
        if (room.noise == SyntheticSpeech::Room::Noise::None) continue;
        decoder.NewSpeaker();
        for (const auto& moment : m) {
            const auto samples = SyntheticSpeech::Noise(timeLimit + 1, room, 1000 + 7919 * seed++);
            hearSound(samples, samples.size(), Heard::Kind::Noise, moment, "");
        }
    }
    return run;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void PrintSweep(const Run& run, double chosen) {
    std::fprintf(stderr, "\nacceptance margin sweep (finals only; chosen %.1f):\n", chosen);
    std::fprintf(stderr, "  margin  recognised  false matches  near-word matches\n");
    for (double margin : {-20.0, -15.0, -12.0, -11.0, -10.0, -9.0, -8.5, -8.0, -7.5, -7.0, -6.0, -5.0, -4.0,
                          -3.0, -2.0, 0.0, 2.0}) {
        int ok = 0, expected = 0, wrong = 0, unrelated = 0, near = 0, nears = 0;
        for (auto& h : run.heard) {
            const auto& phrases = h.moment->phrases;
            const bool taken =
                h.verdict.margin > margin && std::count(phrases.begin(), phrases.end(), h.verdict.phrase);
            const bool answer = taken && h.moment->AnswersAnything(h.verdict.phrase);
            switch (h.kind) {
            case Heard::Kind::Expected:
                ++expected;
                ok += taken && h.moment->Answers(h.said, h.verdict.phrase);
                break;
            case Heard::Kind::Unrelated:
                ++unrelated;
                wrong += answer;
                break;
            case Heard::Kind::Near:
                ++nears;
                near += answer;
                break;
            case Heard::Kind::Noise:
                break;
            }
        }
        std::fprintf(stderr, "  %6.1f  %9.1f%%  %6d of %d  %8d of %d\n", margin,
                     100.0 * ok / std::max(1, expected), wrong, unrelated, near, nears);
    }
    std::fprintf(stderr, "misses at the chosen margin:");
    for (auto& h : run.heard)
        if (h.kind == Heard::Kind::Expected && !h.moment->Answers(h.said, h.final))
            std::fprintf(stderr, " [%s at %s -> %s %.1f]", h.said.c_str(), h.moment->label.c_str(),
                         h.verdict.phrase.c_str(), h.verdict.margin);
    std::fprintf(stderr, "\nunrelated or near words taken for an answer:");
    for (auto& h : run.heard)
        if (h.kind != Heard::Kind::Expected && h.TakenAsAnswer())
            std::fprintf(stderr, " [%s at %s -> %s %.1f, partly %s]",
                         h.kind == Heard::Kind::Noise ? "the room alone" : h.said.c_str(),
                         h.moment->label.c_str(), h.final.c_str(), h.verdict.margin,
                         h.partials.empty() ? "nothing" : h.partials.front().c_str());
    // How close the margin comes to taking an unrelated phrase: the headroom of the choice.
    std::fprintf(stderr, "\nclosest unrelated phrases:");
    std::vector<std::pair<double, const Heard*>> closest;
    for (auto& h : run.heard)
        if (h.kind == Heard::Kind::Unrelated && h.moment->AnswersAnything(h.verdict.phrase))
            closest.emplace_back(h.verdict.margin, &h);
    std::sort(closest.begin(), closest.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < std::min<size_t>(5, closest.size()); ++i)
        std::fprintf(stderr, " [%s at %s -> %s %.1f]", closest[i].second->said.c_str(),
                     closest[i].second->moment->label.c_str(), closest[i].second->verdict.phrase.c_str(),
                     closest[i].first);
    std::fprintf(stderr, "\n");
    // One line per utterance, for working out acceptance rules away from the decoder.
    if (std::getenv("ZANDOR_VERDICTS"))
        for (auto& h : run.heard)
            std::fprintf(stderr,
                         "verdict\t%d\t%s\t%s\t%s\t%d\t%.3f\t%d\t%d\t%d\t%.2f\t%.0f\t%.1f\t%.3f\t%d\n",
                         int(h.kind), h.moment->label.c_str(), h.said.c_str(), h.verdict.phrase.c_str(),
                         h.kind == Heard::Kind::Expected ? int(h.moment->Answers(h.said, h.verdict.phrase))
                                                         : int(h.moment->AnswersAnything(h.verdict.phrase)),
                         h.verdict.margin, h.verdict.speechFrames, h.verdict.frames, h.verdict.loudSteps,
                         h.verdict.scale, 1000 * h.latency, h.verdict.loudness, h.verdict.ownMargin,
                         int(h.verdict.ledIn));
}

RecogniserSettings Tuned() {
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    auto tuned = Engine::Resources::Load<RecogniserSettings>(RecogniserSettings::Path);
    RecogniserSettings s = tuned ? *tuned : RecogniserSettings{};
    // ZANDOR_VOICE_SCALES lists other scales to choose from (comma-separated); "1" measures the
    // voices heard as they come, without a scale chosen for them.
    if (const char* scales = std::getenv("ZANDOR_VOICE_SCALES")) {
        s.voiceScales.clear();
        std::string list = scales;
        for (size_t at = 0; at < list.size();) {
            const size_t comma = std::min(list.find(',', at), list.size());
            s.voiceScales.push_back(std::atof(list.substr(at, comma - at).c_str()));
            at = comma + 1;
        }
        if (s.voiceScales.empty()) s.voiceScales = {1.0};
    }
    // ZANDOR_RIVALS=0 measures without the rival words; ZANDOR_RIVAL_WEIGHT, ZANDOR_RIVAL_SHARE,
    // ZANDOR_RIVAL_BAR, ZANDOR_NOISY_RIVAL_BAR, ZANDOR_ACCEPT_MARGIN, ZANDOR_NOISY_ACCEPT_MARGIN
    // and ZANDOR_OWN_WEIGHT try other values of those settings.
    if (const char* rivals = std::getenv("ZANDOR_RIVALS"); rivals && std::string(rivals) == "0")
        s.rivalWords.clear();
    if (const char* weight = std::getenv("ZANDOR_RIVAL_WEIGHT")) s.rivalWeight = std::atof(weight);
    if (const char* share = std::getenv("ZANDOR_RIVAL_SHARE")) s.rivalShare = std::atof(share);
    if (const char* margin = std::getenv("ZANDOR_ACCEPT_MARGIN")) s.acceptMargin = std::atof(margin);
    if (const char* margin = std::getenv("ZANDOR_NOISY_ACCEPT_MARGIN"))
        s.noisyAcceptMargin = std::atof(margin);
    if (const char* bar = std::getenv("ZANDOR_RIVAL_BAR")) s.rivalBar = std::atof(bar);
    if (const char* bar = std::getenv("ZANDOR_NOISY_RIVAL_BAR")) s.noisyRivalBar = std::atof(bar);
    if (const char* weight = std::getenv("ZANDOR_OWN_WEIGHT")) s.ownFramesWeight = std::atof(weight);
    if (const char* leadIns = std::getenv("ZANDOR_LEADINS"); leadIns && std::string(leadIns) == "0")
        s.leadIns.clear();
    if (const char* weight = std::getenv("ZANDOR_LEADIN_WEIGHT")) s.leadInWeight = std::atof(weight);
    if (const char* bar = std::getenv("ZANDOR_LEADIN_BAR")) s.leadInBar = std::atof(bar);
    // ZANDOR_SPEECH_MODEL=DIR hears with another model than the build's (a folder holding en-us/
    // and cmudict-en-us.dict): Debian's own at /usr/share/pocketsphinx/model/en-us, say, to see
    // what the adaptation gains.
    if (const char* model = std::getenv("ZANDOR_SPEECH_MODEL"); model && *model) s.modelDir = model;
    return s;
}

void BM_RecogniseGeneratedSpeech(benchmark::State& state, const SpeechSet& set) {
    const Content content;
    const RecogniserSettings settings = Tuned();
    std::string error;
    auto decoder = PhraseDecoder::Load(settings, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    try {
        Prepare(set, content, RecogniserSettings().leadIns);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Run run;
    for (auto _ : state)
        run = HearEverything(*decoder, content, set, settings.timeLimit);
    std::vector<double> latencies;
    int ok = 0, expected = 0, wrong = 0, trials = 0, near = 0, yesNo = 0, noAlikes = 0, noise = 0, noises = 0;
    for (auto& h : run.heard) {
        if (h.kind == Heard::Kind::Expected) {
            ++expected;
            const bool right = h.moment->Answers(h.said, h.final);
            ok += right;
            if (right) latencies.push_back(h.latency);
            continue;
        }
        const bool matched = h.TakenAsAnswer();
        if (h.kind == Heard::Kind::Noise) {
            ++noises;
            noise += matched;
            continue;
        }
        if (h.kind == Heard::Kind::Unrelated) {
            ++trials;
            wrong += matched;
        } else {
            near += matched;
        }
        yesNo += h.moment->yesNo && matched;
        if (h.said == "hello" || h.said == "nose" || h.said == "snow") {
            auto all = h.partials;
            all.push_back(h.final);
            noAlikes += std::count(all.begin(), all.end(), std::string(ChatManager::CodeNO)) > 0;
        }
    }
    state.counters["rtf"] = run.cpu / std::max(1e-9, run.audio);
    state.counters["latency_ms"] = 1000 * Percentile(latencies, 0.5);
    state.counters["latency_p90_ms"] = 1000 * Percentile(latencies, 0.9);
    state.counters["recognised_pct"] = 100.0 * ok / std::max(1, expected);
    state.counters["false_matches"] = wrong;
    state.counters["false_trials"] = trials;
    state.counters["near_matches"] = near;
    state.counters["yes_no_matches"] = yesNo;
    state.counters["no_sound_alikes"] = noAlikes;
    state.counters["noise_matches"] = noise;
    state.counters["noise_trials"] = noises;
    state.counters["utterances"] = double(run.heard.size());
    state.counters["phrase_sets"] = double(decoder->KeptSearches());
    state.counters["voice_scale"] = decoder->VoiceScale();
    PrintSweep(run, settings.acceptMargin);
}

// Listening starts with the moment's phrase set; one the decoder has built before must cost
// next to nothing against the decoding itself.
void BM_SwitchBetweenKnownPhraseSets(benchmark::State& state) {
    const Content content;
    std::string error;
    auto decoder = PhraseDecoder::Load(Tuned(), error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (const auto& moment : content.moments)
        decoder->SetPhrases(moment.phrases);
    size_t next = 0;
    for (auto _ : state) {
        decoder->SetPhrases(content.moments[next++ % content.moments.size()].phrases);
        decoder->Start();
    }
}

} // namespace

using S = SyntheticSpeech;
// Each set is heard once: a run takes minutes, and decoding the same sound gives the same result.
#define SPEECH_SET(name, set)                                                                                \
    BENCHMARK_CAPTURE(BM_RecogniseGeneratedSpeech, name, set)                                                \
        ->Unit(benchmark::kSecond)                                                                           \
        ->Iterations(1)                                                                                      \
        ->Repetitions(1)
SPEECH_SET(adult, SpeechSet{S::Voices()});
SPEECH_SET(child_tune, SpeechSet{S::ChildTuningVoices()});
SPEECH_SET(child_report, SpeechSet{S::ChildReportVoices()});
SPEECH_SET(noisy10_tune, Noisy(S::NoisyTuningVoices(), 10));
SPEECH_SET(noisy10_report, Noisy(S::NoisyReportVoices(), 10));
SPEECH_SET(noisy5_tune, Noisy(S::NoisyTuningVoices(), 5));
SPEECH_SET(noisy5_report, Noisy(S::NoisyReportVoices(), 5));
SPEECH_SET(child_other, SpeechSet{S::OtherChildVoices()});
SPEECH_SET(noisy10_other, Noisy(S::OtherNoisyVoices(), 10));
SPEECH_SET(noisy5_other, Noisy(S::OtherNoisyVoices(), 5));
SPEECH_SET(child_flite, SpeechSet{S::FliteChildVoices()});
SPEECH_SET(noisy10_flite, Noisy(S::FliteNoisyVoices(), 10));
SPEECH_SET(noisy5_flite, Noisy(S::FliteNoisyVoices(), 5));
SPEECH_SET(hall_child, InAHall(S::ChildReportVoices()));
SPEECH_SET(rooms10_report, OtherRooms(S::NoisyReportVoices(), 10));
SPEECH_SET(rooms5_report, OtherRooms(S::NoisyReportVoices(), 5));
SPEECH_SET(sentences_tune, InSentences(SpeechSet{S::ChildTuningVoices()}));
SPEECH_SET(sentences_report, InSentences(SpeechSet{S::ChildReportVoices()}));
SPEECH_SET(noisy10_sentences, InSentences(Noisy(S::NoisyReportVoices(), 10)));
BENCHMARK(BM_SwitchBetweenKnownPhraseSets)->Unit(benchmark::kMicrosecond);
