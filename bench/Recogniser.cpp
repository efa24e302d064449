// The recogniser on generated speech: every phrase the default content expects and twenty
// unrelated ones, in two espeak-ng voices, fed through the phrase decoder in the blocks the
// SDL microphone delivers (1024 samples, 64 ms). Reports, on one core (one thread, both
// decoders in turn):
//   rtf         decoding time over the duration of the sound heard, all utterances together
//   latency_ms  median time from the end of speech to the final result: the sound that has
//               to arrive after it (the silence that ends an utterance, rounded up to whole
//               blocks) plus the decoding time of the block that brings the result
//   latency_p90_ms, recognised_pct (expected answers taken as their own answer),
//   false_matches (the twenty unrelated phrases taken as any answer, final or partial),
//   near_matches (words close to an answer but not one, "kitten" or "ball", taken as one),
//   yes_no_matches (any of those unrelated or near words taken for yes or no)
// and prints to stderr how recognition and false matches move with the acceptance margin.
#include "../tests/recogniser/SyntheticSpeech.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include "platform/speech/PhraseDecoder.h"

#include "engine/resources/Resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

namespace {

using Trevam::Utils::SpeechPhrases;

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

struct Heard {
    enum class Kind { Expected, Unrelated, Near } kind;
    std::string expected; // the phrase said, for an expected one
    std::string final;
    std::vector<std::string> partials;
    PhraseDecoder::Verdict verdict;
    double latency = 0;
};

// The answers each phrase counts as: the yes words, the no words, a question's answers.
struct Content {
    std::vector<std::string> phrases;
    std::vector<std::set<std::string>> groups;

    Content() {
        Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
        auto& data = Trevam::Data::DataManager::Instance();
        data.Register<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
        auto game = data.Get<Trevam::Data::GameData>();
        const Zandor::Managers::ChatManager chat;
        phrases = SpeechPhrases::Build(&chat, game.get());
        auto group = [](const std::vector<std::string>& words) {
            std::set<std::string> g;
            for (auto& w : words)
                g.insert(SpeechPhrases::Normalise(w));
            return g;
        };
        auto yes = chat.AnswersYes, no = chat.AnswersNo;
        yes.push_back(Zandor::Managers::ChatManager::CodeYES);
        no.push_back(Zandor::Managers::ChatManager::CodeNO);
        groups = {group(yes), group(no)};
        for (const auto* themes : {&game->GuessGame, &game->QuizGame})
            for (auto& theme : *themes)
                for (auto& item : theme->items)
                    groups.push_back(group(item->answers));
    }

    bool Answers(const std::string& said, const std::string& heard) const {
        return std::any_of(groups.begin(), groups.end(),
                           [&](const auto& g) { return g.contains(said) && g.contains(heard); });
    }
    bool AnswersAnything(const std::string& heard) const {
        return std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.contains(heard); });
    }
};

struct Run {
    std::vector<Heard> heard;
    double cpu = 0;
    double audio = 0;
};

Run HearEverything(PhraseDecoder& decoder, const Content& content) {
    Run run;
    auto hear = [&](const std::string& words, const SyntheticSpeech::Voice& voice, Heard::Kind kind) {
        const auto samples = SyntheticSpeech::Say(words, voice);
        const size_t speechEnd = samples.size() - size_t(SyntheticSpeech::After * SyntheticSpeech::Rate);
        Heard h;
        h.kind = kind;
        if (kind == Heard::Kind::Expected) h.expected = SpeechPhrases::Normalise(words);
        decoder.Start();
        size_t fed = 0;
        double blockCpu = 0;
        bool done = false;
        const auto emit = [&](const PhraseDecoder::Event& e) {
            if (e.kind == PhraseDecoder::Event::Kind::Partial) h.partials.push_back(e.text);
            if (e.kind != PhraseDecoder::Event::Kind::Final) return;
            h.final = e.text;
            done = true;
        };
        while (!done && fed < samples.size() && decoder.Listening()) {
            const size_t n = std::min(Block, samples.size() - fed);
            const double before = ThreadSeconds();
            decoder.Process(samples.data() + fed, n, emit);
            blockCpu = ThreadSeconds() - before;
            run.cpu += blockCpu;
            fed += n;
        }
        if (!done) decoder.EndOfAudio("the recording ended", emit);
        run.audio += double(fed) / SyntheticSpeech::Rate;
        h.verdict = decoder.LastVerdict();
        h.latency = double(fed > speechEnd ? fed - speechEnd : 0) / SyntheticSpeech::Rate + blockCpu;
        run.heard.push_back(std::move(h));
    };
    for (const auto& voice : SyntheticSpeech::Voices()) {
        for (const auto& phrase : content.phrases)
            hear(phrase, voice, Heard::Kind::Expected);
        for (const auto& phrase : SyntheticSpeech::UnrelatedPhrases())
            hear(phrase, voice, Heard::Kind::Unrelated);
        for (const auto& word : NearWords)
            hear(word, voice, Heard::Kind::Near);
    }
    return run;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void PrintSweep(const Run& run, const Content& content, double chosen) {
    std::fprintf(stderr, "\nacceptance margin sweep (finals only; chosen %.1f):\n", chosen);
    std::fprintf(stderr, "  margin  recognised  false matches  near-word matches\n");
    for (double m :
         {-20.0, -15.0, -10.0, -8.0, -7.0, -6.0, -5.0, -4.0, -3.0, -2.0, -1.0, 0.0, 1.0, 2.0, 4.0}) {
        int ok = 0, expected = 0, wrong = 0, unrelated = 0, near = 0, nears = 0;
        for (auto& h : run.heard) {
            const bool taken = h.verdict.margin > m &&
                               std::count(content.phrases.begin(), content.phrases.end(), h.verdict.phrase);
            const bool answer = taken && content.AnswersAnything(h.verdict.phrase);
            switch (h.kind) {
            case Heard::Kind::Expected:
                ++expected;
                ok += taken && content.Answers(h.expected, h.verdict.phrase);
                break;
            case Heard::Kind::Unrelated:
                ++unrelated;
                wrong += answer;
                break;
            case Heard::Kind::Near:
                ++nears;
                near += answer;
                break;
            }
        }
        std::fprintf(stderr, "  %6.1f  %9.1f%%  %6d of %d  %8d of %d\n", m,
                     100.0 * ok / std::max(1, expected), wrong, unrelated, near, nears);
    }
    std::fprintf(stderr, "misses at the chosen margin:");
    for (auto& h : run.heard)
        if (h.kind == Heard::Kind::Expected && !content.Answers(h.expected, h.final))
            std::fprintf(stderr, " [%s -> %s %.1f]", h.expected.c_str(), h.verdict.phrase.c_str(),
                         h.verdict.margin);
    std::fprintf(stderr, "\nunrelated or near words taken for an answer:");
    for (auto& h : run.heard)
        if (h.kind != Heard::Kind::Expected && (content.AnswersAnything(h.final) || !h.partials.empty()))
            std::fprintf(stderr, " [%s %.1f, partly %s]", h.final.c_str(), h.verdict.margin,
                         h.partials.empty() ? "nothing" : h.partials.front().c_str());
    std::fprintf(stderr, "\n");
}

void BM_RecogniseGeneratedSpeech(benchmark::State& state) {
    const Content content;
    RecogniserSettings settings;
    auto tuned = Engine::Resources::Load<RecogniserSettings>(RecogniserSettings::Path);
    if (tuned) settings = *tuned;
    std::string error;
    auto decoder = PhraseDecoder::Load(settings, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    decoder->SetPhrases(content.phrases);
    Run run;
    for (auto _ : state)
        run = HearEverything(*decoder, content);

    std::vector<double> latencies;
    int ok = 0, expected = 0, wrong = 0, near = 0, yesNo = 0;
    const auto yesOrNo = [&](const std::string& t) {
        return content.groups[0].contains(t) || content.groups[1].contains(t);
    };
    for (auto& h : run.heard) {
        if (h.kind == Heard::Kind::Expected) {
            ++expected;
            const bool right = content.Answers(h.expected, h.final);
            ok += right;
            if (right) latencies.push_back(h.latency);
            continue;
        }
        auto heard = h.partials;
        heard.push_back(h.final);
        const bool matched = std::any_of(heard.begin(), heard.end(),
                                         [&](const std::string& t) { return content.AnswersAnything(t); });
        (h.kind == Heard::Kind::Unrelated ? wrong : near) += matched;
        yesNo += std::any_of(heard.begin(), heard.end(), yesOrNo);
    }
    state.counters["rtf"] = run.cpu / std::max(1e-9, run.audio);
    state.counters["latency_ms"] = 1000 * Percentile(latencies, 0.5);
    state.counters["latency_p90_ms"] = 1000 * Percentile(latencies, 0.9);
    state.counters["recognised_pct"] = 100.0 * ok / std::max(1, expected);
    state.counters["false_matches"] = wrong;
    state.counters["near_matches"] = near;
    state.counters["yes_no_matches"] = yesNo;
    state.counters["utterances"] = double(run.heard.size());
    PrintSweep(run, content, settings.acceptMargin);
}

} // namespace

BENCHMARK(BM_RecogniseGeneratedSpeech)->Unit(benchmark::kSecond)->Iterations(1);
