#include "platform/speech/PhraseDecoder.h"

#include "platform/speech/AudioInput.h"
#include "platform/speech/SpaceSeparated.h"
#include "platform/speech/SphinxDecoders.h"

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

// The header keeps the channel estimates as floats, which is what this build's features are.
static_assert(std::is_same_v<mfcc_t, float>);

namespace {

using SphinxDecoders::LoopWordMark;
using SphinxDecoders::SilenceProbability;

// Samples handed to the decoders at a time: the voice detector's answer is looked at after
// each, so this is how finely the end of speech is found.
constexpr size_t Chunk = 320;
// Shorter than this (10 ms frames of loop sounds) and it was a click or a breath, not speech.
constexpr int MinSpeechFrames = 10;
// Silence after the words for which what was said so far is given as a partial result.
constexpr int PauseFrames = 8;
// The decoders' 10 ms frame, in samples.
constexpr int FrameSamples = int(AudioInput::SampleRate / 100);
// Speech frames after which the channel estimate is trusted (a single short answer, "yes"
// being mostly a hiss, says too little about it), and how many it remembers: a new child or
// microphone is learnt within two or three answers.
constexpr int ColdFrames = 150;
constexpr int ChannelMemory = 300;
// The noise floor is the level below which this share of the last steps lay, over this many
// steps (two seconds): the room between words, whatever the child says meanwhile.
constexpr double FloorShare = 0.15;
constexpr size_t FloorSteps = 100;
// Speech stands this far (dB) above the floor, for at least this many steps, or the
// utterance was the room's own noise moving (babble, a fan) and listening goes on.
constexpr double SpeechAboveFloor = 10.0;
constexpr int MinLoudSteps = 5;
// Sound this far (dB) above the floor is still the child's voice trailing off; below it, for
// the silence that ends an utterance, the child has stopped even if the room has not.
constexpr double VoiceAboveFloor = 6.0;
// A short answer in a loud room that only ever stands that far above the floor is a voice when
// it does so for this many steps: a babble's own rises reach 6 dB above its floor for a tenth
// of a second now and then, and the phrases can fit one of them ("no" in a stranger's "nobody").
constexpr int MinVoicedSteps = 8;
// Only in a steady room, though (a fan, traffic, a hiss, whose quieter steps lie within 2 dB of
// each other): a room of other talkers, whose quieter steps spread this far (dB) between these
// shares of the last two seconds (its densest stretches 2.9 dB, most 4 dB or more), rises that
// far above its floor by itself every moment, and the phrases fit a stranger's word there one
// time in three or four. There the voice stands clear of the floor, as an answer at 5 dB over
// talk still does for a few steps.
constexpr double WaverLow = 0.05, WaverHigh = 0.3;
constexpr double WaveringRoom = 2.4;
constexpr int MinLoudStepsWavering = 4;
// A room whose floor lies less than this (dB) under the utterance's loudest step is noisy:
// there, sound this far under that step has stopped being the voice.
constexpr double NoisyRoom = 25.0;
constexpr double VoiceBelowPeak = 13.0;
// Frames of silence after a phrase in its decoder's best path that end an utterance in a noisy
// room whose level never falls. Longer than the pause that ends one by its level: the noise can
// pass for silence through the rest of a longer word whose first sounds make a phrase ("yes" of
// "yesterday").
constexpr int PhraseOverFrames = 45;
// How much better an utterance heard again as a whole may score than as it was heard live
// (its own average normalises it): the margin under which a second hearing cannot help.
constexpr double HearingSlack = 4.0;
// The fewest sounds of a one-word phrase that a lead-in may come before.
constexpr size_t MinLedSounds = 4;
// The sound kept from before an utterance's first speech, for hearing it a second time.
constexpr size_t PreRoll = AudioInput::SampleRate / 2;
// The sound before the voice stands out that is heard as part of the utterance: a word's
// first sounds (a breath, "f", "s") lie under the room's noise.
constexpr size_t VoiceLead = size_t(0.15 * AudioInput::SampleRate);
// An utterance's fit counts toward a scale's up to this (per frame of speech), so that one
// answer that fits some scale extremely well cannot outweigh the others.
constexpr double FitCeiling = 30;
// How much better (in summed fit) another scale must fit a voice than the first to be chosen.
constexpr double ScaleBar = 6;

// The channel estimate an utterance starts from; it remembers one frame's worth of it, so
// that what the decoder makes of the estimate at the utterance's end is this utterance's own.
void StartFrom(ps_decoder_t* decoder, const std::vector<float>& mean) {
    cmn_t* cmn = ps_get_feat(decoder)->cmn_struct;
    for (int i = 0; i < cmn->veclen; ++i) {
        cmn->cmn_mean[i] = mean[size_t(i)];
        cmn->sum[i] = mean[size_t(i)];
    }
    cmn->nframe = 1;
}

// The grammar's own spelling of a lead-in's words, so that they can never be taken for a
// phrase's words, which are spelt as the dictionary spells them.
constexpr char LeadInMark = '~';

// A hypothesis as plain words: alternative pronunciations ("new(2)") are the word itself, and
// a lead-in ("it's" of "it's a dog") is no part of what was said.
std::string Plain(const char* hypothesis, bool* ledIn = nullptr) {
    std::string out;
    if (ledIn) *ledIn = false;
    for (auto w : SpaceSeparated(hypothesis ? hypothesis : "")) {
        if (w.front() == LeadInMark) {
            if (ledIn) *ledIn = true;
            continue;
        }
        if (auto paren = w.find('('); paren != std::string::npos && paren > 0 && w.back() == ')')
            w.erase(paren);
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// Whether a word of a best path is speech: one of the free loop's sounds, or a phrase's word
// rather than the silence between.
bool LoopSound(const char* word) {
    return word && word[0] == LoopWordMark;
}
bool PhraseWord(const char* word) {
    return word && word[0] != '<' && word[0] != '[';
}
// A word of the phrase itself, not of a lead-in before it.
bool AnswerWord(const char* word) {
    return PhraseWord(word) && word[0] != LeadInMark;
}

// How long a decoder's best path has been silent at its end: the child has paused.
int TrailingSilence(ps_decoder_t* decoder, bool (*speech)(const char*)) {
    int frames = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        int start = 0, end = 0;
        ps_seg_frames(seg, &start, &end);
        frames = speech(ps_seg_word(seg)) ? 0 : frames + end - start + 1;
    }
    return frames;
}

// The frames of the loop's best path that are sounds rather than silence or noise.
int SpeechFrames(ps_decoder_t* loop) {
    int frames = 0;
    for (ps_seg_t* seg = ps_seg_iter(loop); seg; seg = ps_seg_next(seg)) {
        if (!LoopSound(ps_seg_word(seg))) continue;
        int start = 0, end = 0;
        ps_seg_frames(seg, &start, &end);
        frames += end - start + 1;
    }
    return frames;
}

// Per frame, how much better or worse the sounds of the grammar's phrase fit the frames its words
// span than the free loop's sounds fit those same frames: the frames around the phrase are left
// out, whatever either path makes of them. A segment of the loop that reaches into the span
// counts by the share of its frames inside. -infinity when the grammar heard no phrase.
double OwnFramesMargin(ps_decoder_t* grammar, ps_decoder_t* loop) {
    int first = -1, last = -1;
    for (ps_seg_t* seg = ps_seg_iter(grammar); seg; seg = ps_seg_next(seg)) {
        if (!AnswerWord(ps_seg_word(seg))) continue;
        int start = 0, end = 0;
        ps_seg_frames(seg, &start, &end);
        if (first < 0) first = start;
        last = end;
    }
    if (first < 0) return -std::numeric_limits<double>::infinity();
    const auto within = [first, last](ps_decoder_t* decoder) {
        double score = 0;
        for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
            int start = 0, end = 0, acoustic = 0, language = 0, back = 0;
            ps_seg_frames(seg, &start, &end);
            ps_seg_prob(seg, &acoustic, &language, &back);
            const int from = std::max(start, first), to = std::min(end, last);
            if (to >= from && end >= start) score += double(acoustic) * (to - from + 1) / (end - start + 1);
        }
        return score;
    };
    return (within(grammar) - within(loop)) / (last - first + 1);
}

} // namespace

std::unique_ptr<PhraseDecoder> PhraseDecoder::Load(const RecogniserSettings& settings, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path acoustic = settings.modelDir / "en-us";
    const fs::path dictionary = settings.modelDir / "cmudict-en-us.dict";
    std::error_code ec;
    for (const char* part :
         {"mdef", "means", "variances", "transition_matrices", "feat.params", "noisedict"}) {
        if (!fs::is_regular_file(acoustic / part, ec)) {
            error = "no speech model at " + settings.modelDir.string() + " (" + (acoustic / part).string() +
                    " is missing; the package pocketsphinx-en-us installs it)";
            return nullptr;
        }
    }
    if (!fs::is_regular_file(dictionary, ec)) {
        error = "no pronunciation dictionary at " + dictionary.string();
        return nullptr;
    }
    ps_decoder_t* grammar = SphinxDecoders::Make(settings, true);
    ps_decoder_t* loop = grammar ? SphinxDecoders::Make(settings, false) : nullptr;
    if (!grammar || !loop || !SphinxDecoders::SetLoop(loop, settings.loopSoundProbability)) {
        if (grammar) ps_free(grammar);
        if (loop) ps_free(loop);
        error = "the speech model at " + settings.modelDir.string() + " cannot be read";
        return nullptr;
    }
    auto decoder = std::unique_ptr<PhraseDecoder>(new PhraseDecoder(settings, grammar, loop));
    decoder->suppressing = fs::exists(settings.modelDir / SuppressedMark, ec);
    decoder->rivals = RivalWords(settings.rivalWords, decoder->Pronunciation());
    decoder->AddLeadIns();
    decoder->SetPhrases({});
    return decoder;
}

PhraseDecoder::PhraseDecoder(RecogniserSettings settings, ps_decoder_s* grammar, ps_decoder_s* loop)
    : settings(std::move(settings)), grammar(grammar), loop(loop) {
    cmn_t* cmn = ps_get_feat(grammar)->cmn_struct;
    initialChannel.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
    channel = initialChannel;
    NewSpeaker();
}

PhraseDecoder::~PhraseDecoder() {
    Abandon();
    ps_free(grammar);
    ps_free(loop);
}

RivalWords::Lookup PhraseDecoder::Pronunciation() const {
    return [grammar = grammar](const std::string& word) {
        char* found = ps_lookup_word(grammar, word.c_str());
        std::string out = found ? found : "";
        ckd_free(found);
        return out;
    };
}

void PhraseDecoder::AddLeadIns() {
    const auto lookup = Pronunciation();
    std::set<std::string> added;
    for (const auto& leadIn : settings.leadIns) {
        std::vector<std::string> words;
        for (const auto& w : SpaceSeparated(leadIn)) {
            const auto sounds = lookup(w);
            const std::string marked = LeadInMark + w;
            // A word the dictionary lacks cannot be heard, and neither can its lead-in.
            if (sounds.empty() || (!added.contains(marked) &&
                                   ps_add_word(grammar, marked.c_str(), sounds.c_str(), FALSE) < 0)) {
                words.clear();
                break;
            }
            added.insert(marked);
            words.push_back(marked);
        }
        if (!words.empty()) leadIns.push_back(std::move(words));
    }
}

std::vector<std::string> PhraseDecoder::SetPhrases(const std::vector<std::string>& wanted) {
    Abandon();
    std::vector<std::string> unheard;
    std::set<std::string> usable;
    for (const auto& phrase : wanted) {
        const auto words = SpaceSeparated(phrase);
        if (words.empty()) continue;
        const bool known = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            char* pronunciation = ps_lookup_word(grammar, w.c_str());
            ckd_free(pronunciation);
            return pronunciation != nullptr;
        });
        if (known)
            usable.insert(phrase);
        else
            unheard.push_back(phrase);
    }
    const Search* found = SearchFor(usable);
    if (!found || ps_set_search(grammar, found->name.c_str()) != 0) {
        unheard.insert(unheard.end(), usable.begin(), usable.end());
        // Nothing can be heard as an answer rather than the last set's answers.
        const Search* none = SearchFor({});
        search = none ? *none : Search{};
        if (none) ps_set_search(grammar, none->name.c_str());
        phrases.clear();
        return unheard;
    }
    search = *found;
    phrases = std::move(usable);
    return unheard;
}

const PhraseDecoder::Search* PhraseDecoder::SearchFor(const std::set<std::string>& usable) {
    std::string key;
    for (const auto& phrase : usable)
        key += phrase + '\n';
    if (auto kept = searches.find(key); kept != searches.end()) {
        kept->second.used = ++uses;
        return &kept->second;
    }
    if (searches.size() >= MaxKeptSearches) {
        auto oldest = std::min_element(searches.begin(), searches.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        Forget(oldest->second);
        searches.erase(oldest);
    }
    // Words that sound like the expected phrases are heard as themselves, so that they answer
    // nothing ("nose" is not forced onto "no", whatever a voice or a room does to the scores).
    const auto near = usable.empty() ? std::vector<std::string>{}
                                     : rivals.Near(usable, settings.rivalShare, Pronunciation());
    Search search;
    for (const auto& word : near)
        if (rivals.NoiseLike(word, usable, Pronunciation())) search.noiseLike.insert(word);
    const auto led = LedPhrases(usable);
    search.plain = BuildSearch(usable, {}, led);
    search.name = near.empty() ? search.plain : BuildSearch(usable, near, led);
    search.bare = led.empty() ? search.name : BuildSearch(usable, near, {});
    if (search.plain.empty() || search.name.empty() || search.bare.empty()) {
        Forget(search);
        return nullptr;
    }
    search.used = ++uses;
    return &(searches[key] = search);
}

void PhraseDecoder::Forget(const Search& search) {
    if (!search.name.empty()) ps_unset_search(grammar, search.name.c_str());
    if (!search.plain.empty() && search.plain != search.name) ps_unset_search(grammar, search.plain.c_str());
    if (!search.bare.empty() && search.bare != search.name) ps_unset_search(grammar, search.bare.c_str());
}

std::vector<std::string> PhraseDecoder::LedPhrases(const std::set<std::string>& usable) const {
    // Not a short word alone: a lead-in and such a word together pass for a word of their own
    // (the "s" of "it's" and "no" make "snow", "it's yes" an "octopus"), and a sentence names a
    // thing with its article ("it's a hat").
    std::vector<std::string> led;
    if (leadIns.empty()) return led;
    const auto lookup = Pronunciation();
    for (const auto& phrase : usable) {
        const auto words = SpaceSeparated(phrase);
        size_t sounds = 0;
        for (const auto& word : words)
            sounds += SpaceSeparated(lookup(word)).size();
        if (words.size() > 1 || sounds >= MinLedSounds) led.push_back(phrase);
    }
    return led;
}

std::string PhraseDecoder::BuildSearch(const std::set<std::string>& usable,
                                       const std::vector<std::string>& near,
                                       const std::vector<std::string>& led) {
    // The phrases and their rivals follow the start, and again the end of each lead-in.
    const bool leading = !led.empty() && !leadIns.empty();
    int states = 2;
    for (const auto& phrase : usable)
        states += int(SpaceSeparated(phrase).size()) - 1;
    if (leading) {
        states += 1;
        for (const auto& phrase : led)
            states += int(SpaceSeparated(phrase).size()) - 1;
        for (const auto& leadIn : leadIns)
            states += int(leadIn.size()) - 1;
    }
    logmath_t* lmath = ps_get_logmath(grammar);
    const std::string name = "phrases-" + std::to_string(++named);
    fsg_model_t* fsg = fsg_model_init(name.c_str(), lmath, 1.0f, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    int next = 2;
    const auto path = [&](int from, int to, const std::vector<std::string>& words, int32 weight) {
        for (size_t i = 0; i < words.size(); ++i) {
            const int step = i + 1 == words.size() ? to : next++;
            fsg_model_trans_add(fsg, from, step, i == 0 ? weight : 0,
                                fsg_model_word_add(fsg, words[i].c_str()));
            from = step;
        }
    };
    const int32 first = usable.empty() ? 0 : logmath_log(lmath, 1.0 / double(usable.size()));
    // A rival pays `rivalWeight` beside a phrase, so that only speech it fits clearly better
    // is heard as it; the phrases keep the weight they have without rivals, so that their
    // scores are the same in both searches.
    const int32 rival = first + logmath_log(lmath, settings.rivalWeight);
    const auto answers = [&](int from, const auto& phrases) {
        for (const auto& phrase : phrases)
            path(from, 1, SpaceSeparated(phrase), first);
        for (const auto& word : near)
            fsg_model_trans_add(fsg, from, 1, rival, fsg_model_word_add(fsg, word.c_str()));
    };
    answers(0, usable);
    if (leading) {
        const int afterLeadIn = next++;
        const int32 leadIn = logmath_log(lmath, settings.leadInWeight / double(leadIns.size()));
        for (const auto& words : leadIns)
            path(0, afterLeadIn, words, leadIn);
        answers(afterLeadIn, led);
    }
    // With nothing to expect, every utterance is speech the content does not know.
    if (usable.empty()) fsg_model_null_trans_add(fsg, 0, 1, 0);
    fsg_model_add_silence(fsg, "<sil>", -1, SilenceProbability);
    const bool set = ps_set_fsg(grammar, name.c_str(), fsg) == 0;
    fsg_model_free(fsg);
    return set ? name : std::string();
}

void PhraseDecoder::HearLevel(const int16_t* samples, size_t count) {
    double power = 1; // a floor for digital silence
    for (size_t i = 0; i < count; ++i)
        power += double(samples[i]) * samples[i];
    const double level = 10 * std::log10(power / double(std::max<size_t>(1, count)));
    // Measured against the floor before this step joins it.
    const double floor = NoiseFloor();
    if (levels.size() >= MinLoudSteps && level > floor + SpeechAboveFloor) ++loudSteps;
    if (levels.size() >= MinLoudSteps && level > floor + VoiceAboveFloor) ++voicedSteps;
    peakLevel = std::max(peakLevel, level);
    // In a noisy room the noise itself keeps rising above its floor, and what tells that the
    // voice has stopped is its fall from its loudest.
    const bool noisy = peakLevel - floor < NoisyRoom;
    const double voice = std::max(floor + VoiceAboveFloor, noisy ? peakLevel - VoiceBelowPeak : floor);
    quietSteps = level > voice ? 0 : quietSteps + 1;
    levels.push_back(level);
    if (levels.size() > FloorSteps) levels.pop_front();
}

bool PhraseDecoder::PhraseOver() {
    // A babble can go on as loud as the child for as long as anyone listens, and the level
    // never falls after the answer: the answer is over once the phrases' best path has ended
    // one and followed the room as silence for a while since.
    if (!Sounded() || peakLevel - NoiseFloor() >= NoisyRoom) return false;
    int32 score = 0;
    return phrases.contains(Plain(ps_get_hyp(grammar, &score))) &&
           TrailingSilence(grammar, PhraseWord) >= PhraseOverFrames;
}

bool PhraseDecoder::StoodOut(bool taken) const {
    // At 5 dB the voice stands only 10 to 15 dB above a steady noise at its loudest, and a
    // short word may never stand as far above it as speech in a quiet room: it still has, as a
    // voice does, for longer than the noise wavers by chance.
    if (loudSteps >= MinLoudSteps) return true;
    if (!taken || !Sounded()) return false;
    return loudSteps >= MinLoudStepsWavering || Waver() < WaveringRoom;
}

bool PhraseDecoder::Sounded() const {
    return loudSteps >= MinLoudSteps || voicedSteps >= MinVoicedSteps;
}

double PhraseDecoder::Waver() const {
    return LevelAt(WaverHigh) - LevelAt(WaverLow);
}

double PhraseDecoder::NoiseFloor() const {
    return LevelAt(FloorShare);
}

double PhraseDecoder::LevelAt(double share) const {
    if (levels.empty()) return 0;
    std::vector<double> sorted(levels.begin(), levels.end());
    const auto at = sorted.begin() + ptrdiff_t(share * double(sorted.size() - 1));
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

void PhraseDecoder::OpenDecoders() {
    // Both decoders compute the same features, so one estimate serves both.
    StartFrom(grammar, channel);
    StartFrom(loop, channel);
    ps_start_utt(grammar);
    ps_start_utt(loop);
    inUtterance = true;
}

void PhraseDecoder::StartUtterance() {
    OpenDecoders();
    inSpeech = false;
    loudSteps = 0;
    voicedSteps = 0;
    peakLevel = 0;
    quietSteps = 0;
    speechHeard = 0;
    sinceLook = 0;
    lastPartial.clear();
    recent.clear();
    voiceStarted = false;
}

void PhraseDecoder::StartAtVoice() {
    voiceStarted = true;
    // Only where the voice detector has long taken the room for speech: in a quiet room it
    // starts with the voice, and the voice stands out far above the floor from its first step.
    const bool noisy = peakLevel - NoiseFloor() < NoisyRoom;
    if (!noisy || speechHeard <= VoiceLead || recent.size() <= VoiceLead) return;
    recent.erase(recent.begin(), recent.end() - ptrdiff_t(VoiceLead));
    std::vector<int16_t> sound;
    VoiceScaler(scaler.Factor()).Process(recent.data(), recent.size(), sound);
    EndUtterance();
    OpenDecoders();
    // In blocks as the microphone's would come: the decoders' feature buffer is sized for them.
    for (size_t i = 0; i < sound.size(); i += Chunk) {
        const size_t n = std::min(Chunk, sound.size() - i);
        ps_process_raw(grammar, sound.data() + i, n, FALSE, FALSE);
        ps_process_raw(loop, sound.data() + i, n, FALSE, FALSE);
    }
    // The voice detector starts afresh, and the utterance is as long as its voice.
    inSpeech = false;
    speechHeard = 0;
    sinceLook = 0;
    lastPartial.clear();
}

void PhraseDecoder::EndUtterance() {
    if (!inUtterance) return;
    ps_end_utt(grammar);
    ps_end_utt(loop);
    inUtterance = false;
}

void PhraseDecoder::Start(size_t ahead) {
    Abandon();
    heard = 0;
    suppressor.Reset();
    scaler.Reset();
    giveUpAt = ahead + size_t(settings.timeLimit * AudioInput::SampleRate);
    verdict = {};
    listening = true;
    StartUtterance();
}

void PhraseDecoder::NewSpeaker() {
    Abandon();
    const auto& scales = settings.voiceScales;
    scaler = VoiceScaler(scales.empty() ? 1.0 : scales.front());
    scaleFit.assign(scales.size(), 0.0);
    scaleUtterances = 0;
    scaleChosen = scales.size() < 2 || settings.voiceScaleAnswers == 0;
}

void PhraseDecoder::Abandon() {
    EndUtterance();
    listening = false;
}

PhraseDecoder::Verdict PhraseDecoder::Judge() {
    Verdict v;
    int32 grammarScore = 0, loopScore = 0;
    v.phrase = Plain(ps_get_hyp(grammar, &grammarScore), &v.ledIn);
    ps_get_hyp(loop, &loopScore);
    v.speechFrames = SpeechFrames(loop);
    v.frames = ps_get_n_frames(loop);
    v.loudSteps = loudSteps;
    v.loudness = peakLevel - NoiseFloor();
    v.margin = v.speechFrames > 0 ? double(grammarScore - loopScore) / v.speechFrames
                                  : -std::numeric_limits<double>::infinity();
    v.scale = scaler.Factor();
    v.ownMargin = OwnFramesMargin(grammar, loop);
    // A lead-in lets the phrases fit more of what is said, so an answer after one must fit
    // clearly; in a noisy room the room before an answer passes for a lead-in too, and there an
    // utterance heard after one is decided without them (see Decide).
    const bool noisy = v.loudness < NoisyRoom;
    v.accepted =
        phrases.contains(v.phrase) && !(v.ledIn && noisy) &&
        v.Blend(settings.ownFramesWeight) > AcceptMargin(v.loudness) + (v.ledIn ? settings.leadInBar : 0);
    return v;
}

void PhraseDecoder::Decide(const Emit& emit) {
    EndUtterance();
    cmn_t* cmn = ps_get_feat(grammar)->cmn_struct;
    const std::vector<float> heardMean(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
    const int heardFrames = cmn->nframe - 1;
    verdict = Judge();
    // Only silence and noise fitted the phrases, or too little of anything to be speech: a
    // door, a breath, or the voice detector settling on a new room. Listening goes on, and
    // the channel estimate learns nothing from it. With no phrases at all only the free loop
    // can tell speech, and whatever is said is no answer.
    const auto noise = [this] {
        return !StoodOut(verdict.accepted) ||
               (!verdict.accepted &&
                ((verdict.phrase.empty() && !phrases.empty()) || verdict.speechFrames < MinSpeechFrames));
    };
    if (noise()) {
        StartUtterance();
        return;
    }
    // A voice's first utterance is decided at the scale that fits it best. The next few, while
    // the scale is still being chosen, are decided as heard and compared at the other scales
    // once their result is out: only a player's first answer waits for the comparison.
    const bool chooseFirst = !scaleChosen && scaleUtterances == 0;
    bool learn = heardFrames > 0;
    if (chooseFirst) {
        if (ChooseScale(true)) learn = false;
    } else if (Cold()) {
        HearAgain();
    }
    if (noise()) {
        StartUtterance();
        return;
    }
    // In a noisy room the babble or hum before an answer fits a lead-in about as well as the
    // free loop does, and the phrases after it then fit the room alone now and then: there an
    // utterance is heard as the bare phrases and their rivals.
    if (verdict.ledIn && verdict.loudness < NoisyRoom && search.bare != search.name) {
        ps_set_search(grammar, search.bare.c_str());
        verdict = HearAt(scaler.Factor());
        ps_set_search(grammar, search.name.c_str());
        if (noise()) {
            StartUtterance();
            return;
        }
    }
    // A rival that fits better than the phrases refuses only what the phrases fit poorly: a
    // phrase that fits the utterance clearly better than the free loop does is what was said
    // ("pig" heard as "dig" by a voice the model hears less well). In a noisy room every score
    // is blurred, and the phrase must fit far better still: the room after a short answer passes
    // for the rest of a longer word ("no" heard as "nowhere"), but a near word that is said
    // fits the phrase well too ("nose" for "no"). One thing more: the noise around a word's
    // first or last sound passes for a hiss or a breath ("cake" heard as "fake"), so a rival
    // that differs from a phrase only by such a sound there says nothing of what was said, and
    // the phrase is held to the usual margin.
    if (!verdict.accepted && !verdict.phrase.empty() && !phrases.contains(verdict.phrase)) {
        const bool noisy = verdict.loudness < NoisyRoom;
        const bool noiseLike = noisy && search.noiseLike.contains(verdict.phrase);
        const double bar = noisy ? settings.noisyRivalBar : settings.rivalBar;
        // A phrase scores no better alone than beside its rivals, so a rival that fits far worse
        // than the phrase would have to is not worth the second hearing.
        const double needed = noiseLike ? AcceptMargin(verdict.loudness) : bar;
        if (verdict.margin > needed - HearingSlack) {
            ps_set_search(grammar, search.plain.c_str());
            const Verdict plain = HearAt(scaler.Factor());
            ps_set_search(grammar, search.name.c_str());
            if (plain.accepted && (noiseLike || plain.margin > bar)) verdict = plain;
        }
    }
    if (learn) {
        const double weight = channelFrames;
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = float((weight * channel[i] + heardFrames * heardMean[i]) / (weight + heardFrames));
        channelFrames = std::min(channelFrames + heardFrames, ChannelMemory);
    }
    listening = false;
    emit({Event::Kind::SpeechEnded, {}});
    emit({Event::Kind::Final, verdict.accepted ? verdict.phrase : Unrecognised});
    if (!scaleChosen && !chooseFirst) ChooseScale(false);
    recent.clear();
}

bool PhraseDecoder::Cold() const {
    return channelFrames < ColdFrames;
}

PhraseDecoder::Verdict PhraseDecoder::HearAt(double factor) {
    std::vector<int16_t> sound;
    VoiceScaler(factor).Process(recent.data(), recent.size(), sound);
    ps_start_utt(grammar);
    ps_start_utt(loop);
    ps_process_raw(grammar, sound.data(), sound.size(), FALSE, TRUE);
    ps_process_raw(loop, sound.data(), sound.size(), FALSE, TRUE);
    ps_end_utt(grammar);
    ps_end_utt(loop);
    Verdict v = Judge();
    v.scale = factor;
    return v;
}

double PhraseDecoder::AcceptMargin(double loudness) const {
    return loudness < NoisyRoom ? settings.noisyAcceptMargin : settings.acceptMargin;
}

bool PhraseDecoder::ChooseScale(bool decide) {
    // Each scale hears the whole utterance normalised by its own average, so that none is
    // favoured by a channel estimate learnt under another. The fit is that of the expected
    // phrases alone: a rival word that fits some scale well says nothing of the voice.
    const auto& scales = settings.voiceScales;
    std::vector<Verdict> verdicts;
    bool speech = false;
    ps_set_search(grammar, search.plain.c_str());
    for (double factor : scales) {
        verdicts.push_back(HearAt(factor));
        speech = speech || verdicts.back().speechFrames >= MinSpeechFrames;
    }
    ps_set_search(grammar, search.name.c_str());
    // In a noisy room the scales' fits differ by the noise's chance more than by the voice, and
    // an adult heard there would as often be moved to a child's scale as not: such a hearing
    // counts among those the scale is chosen from, but tells the scales nothing.
    const bool telling = speech && verdicts.front().loudness >= NoisyRoom;
    // A hearing that is refused counts as refused, however badly: speech the phrases do not fit
    // at all (the child says something else) fits some scale a little less badly than the others
    // by chance, and would move the scale on nothing; the lower scales, which blur the sound,
    // most often. Only fits an answer would be taken at tell the scales apart.
    const double refused = std::min(AcceptMargin(verdicts.front().loudness), FitCeiling);
    for (size_t i = 0; telling && i < scales.size(); ++i)
        scaleFit[i] +=
            verdicts[i].phrase.empty() ? refused : std::clamp(verdicts[i].margin, refused, FitCeiling);
    // The first scale, that of the voices the model learnt from, is left only for one that fits
    // clearly better: the model now knows young voices too, and words that answer nothing can
    // just pass at a low scale, which blurs the sound, and would move an adult onto it.
    size_t best = size_t(std::max_element(scaleFit.begin(), scaleFit.end()) - scaleFit.begin());
    if (scaleFit[best] - scaleFit.front() < ScaleBar) best = 0;
    if (decide) verdict = search.plain == search.name ? verdicts[best] : HearAt(scales[best]);
    if (speech && ++scaleUtterances >= settings.voiceScaleAnswers) scaleChosen = true;
    if (scales[best] == scaler.Factor()) return false;
    scaler = VoiceScaler(scales[best]);
    // The features' average moves with the scale: the channel is learnt again under the new one.
    channel = initialChannel;
    channelFrames = 0;
    return true;
}

void PhraseDecoder::HearAgain() {
    // The first answer a decoder hears is heard through an estimate made for other voices and
    // microphones, and scores far worse than it should. It is heard a second time as a whole,
    // normalised by its own average (the model's batch normalisation): slower, so only until
    // the estimate has learnt the channel.
    verdict = HearAt(scaler.Factor());
}

void PhraseDecoder::LookAtPartial(const Emit& emit) {
    // The chat manager takes a partial result as the answer, so one is given only when it is
    // as sure as a final one: a phrase of several words, at a pause after its last word.
    // While a word is being said its start fits some phrase far better than the whole word
    // will ("seven" starts like "sun"), and the first word of a sentence can pass for an
    // answer ("can" for "cat") that the rest of it rules out; a single-word answer's final
    // result follows its pause within a fifth of a second anyway. Before the channel is
    // known, only the final result is judged well enough to be given.
    // The pause shows in the sound's level, or in the free loop's silence at its end: the model
    // learnt its silence mostly in noisy rooms, and can follow a quiet room's pause with a sound.
    const bool pause = quietSteps * int(Chunk) >= PauseFrames * FrameSamples ||
                       TrailingSilence(loop, LoopSound) >= PauseFrames;
    if (Cold() || !scaleChosen || loudSteps < MinLoudSteps || !pause) return;
    const Verdict v = Judge();
    if (!v.accepted || v.phrase == lastPartial || v.phrase.find(' ') == std::string::npos) return;
    lastPartial = v.phrase;
    emit({Event::Kind::Partial, v.phrase});
}

void PhraseDecoder::Process(const int16_t* samples, size_t count, const Emit& emit) {
    const auto seconds = [](double s) { return static_cast<size_t>(s * AudioInput::SampleRate); };
    while (count > 0 && listening) {
        const size_t n = std::min(count, Chunk);
        const int16_t* heardSamples = samples;
        size_t heardCount = n;
        if (suppressing) {
            cleaned.clear();
            suppressor.Process(samples, n, cleaned);
            heardSamples = cleaned.data();
            heardCount = cleaned.size();
        }
        scaled.clear();
        scaler.Process(heardSamples, heardCount, scaled);
        ps_process_raw(grammar, scaled.data(), scaled.size(), FALSE, FALSE);
        ps_process_raw(loop, scaled.data(), scaled.size(), FALSE, FALSE);
        HearLevel(samples, n);
        recent.insert(recent.end(), heardSamples, heardSamples + heardCount);
        if (!voiceStarted && loudSteps > 0) StartAtVoice();
        samples += n;
        count -= n;
        heard += n;
        // Whether the phrases take it is judged once it has ended; to end, it need only have
        // stood out as a voice would, in any room: a babble's stretch that no answer may be
        // taken from still ends, and listening goes on after it.
        const bool ended =
            Sounded() && double(quietSteps * Chunk) >= settings.endSilence * AudioInput::SampleRate;
        const bool speech = ps_get_in_speech(grammar) != 0 && !(inSpeech && ended);
        if (speech) {
            inSpeech = true;
            speechHeard += n;
            sinceLook += n;
            if (sinceLook >= seconds(settings.partialInterval)) {
                sinceLook = 0;
                LookAtPartial(emit);
                if (PhraseOver()) {
                    Decide(emit);
                    continue;
                }
            }
            if (speechHeard >= seconds(settings.maxUtterance)) Decide(emit);
        } else if (inSpeech) {
            Decide(emit);
        } else if (recent.size() > 2 * PreRoll) {
            recent.erase(recent.begin(), recent.end() - PreRoll);
        }
        // Only the room's noise so far, however long the voice detector takes it for speech.
        if (!listening || heard < giveUpAt || loudSteps >= MinLoudSteps) continue;
        Abandon();
        std::ostringstream why;
        why << "nothing was said within " << settings.timeLimit << " seconds";
        emit({Event::Kind::NothingSaid, why.str()});
    }
}

void PhraseDecoder::EndOfAudio(const std::string& why, const Emit& emit) {
    if (!listening) return;
    if (inSpeech) {
        Decide(emit);
        if (!listening) return;
    }
    Abandon();
    emit({Event::Kind::AudioStopped, "the sound stopped: " + why});
}
