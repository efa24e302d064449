#pragma once
#include "platform/speech/NoiseSuppressor.h"
#include "platform/speech/RecogniserSettings.h"
#include "platform/speech/RivalWords.h"
#include "platform/speech/VoiceScaler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ps_decoder_s;

// What PocketSphinx makes of a stream of sound: which of the expected phrases the child
// said, or that the child said something else. Two decoders hear the same sound side by
// side: one that knows only the expected phrases, and a free loop of English sounds that
// can follow any speech at all. A phrase is taken only when it explains the sound nearly as
// well as the free loop does; speech the phrases do not fit explains far worse than the
// loop, and comes out as Unrecognised instead of being forced onto the nearest phrase
// ("giraffe" heard as "no"). Common words that sound nearly like a phrase ("nose" beside
// "no") are listened for beside the phrases and answer nothing: the margin against the loop
// cannot tell them apart from the phrase when a child's voice or a room blurs the sounds.
// Both decoders score every senone of every frame, so that their scores are measured against
// the same best and can be compared at all.
//
// Not thread-safe: one thread feeds it (the recogniser's decoder thread, or a benchmark).
class PhraseDecoder {
public:
    struct Event {
        enum class Kind {
            Partial,     // an expected phrase, heard before the utterance is over
            SpeechEnded, // the child has stopped speaking
            Final,       // the utterance: an expected phrase, or Unrecognised
            NothingSaid, // the time limit passed without speech
            AudioStopped // the sound stopped before anything was said
        };
        Kind kind;
        std::string text;
    };
    using Emit = std::function<void(const Event&)>;

    // The final result for speech that is none of the expected phrases: no answer equals it.
    static constexpr const char* Unrecognised = "[unrecognised]";

    // How the last utterance was decided, for tuning and the benchmark.
    struct Verdict {
        std::string phrase;   // the grammar's best phrase, before the decision
        double margin = 0;    // its score less the free loop's, per frame of speech
        double ownMargin = 0; // its sounds' fit less the loop's, over only its words' frames
        int speechFrames = 0;
        int frames = 0;      // of the whole utterance, its silences too
        int loudSteps = 0;   // 20 ms steps that stood above the noise floor
        double loudness = 0; // dB by which its loudest step stood above the floor
        double scale = 1;    // the frequency scale it was heard through
        bool ledIn = false;  // the phrase came after a lead-in
        bool accepted = false;
        // What a phrase is taken by: the two margins, the phrase's own frames weighing `weight`
        // against the whole utterance's 1.
        double Blend(double weight) const {
            return weight > 0 ? (margin + weight * ownMargin) / (1 + weight) : margin;
        }
    };

    // Loads the model; nothing, with the reason, when it is missing or cannot be read.
    static std::unique_ptr<PhraseDecoder> Load(const RecogniserSettings& settings, std::string& error);
    ~PhraseDecoder();
    PhraseDecoder(const PhraseDecoder&) = delete;
    PhraseDecoder& operator=(const PhraseDecoder&) = delete;

    // The phrases to listen for, lower-case words separated by single spaces. Returns those
    // that cannot be heard because a word of theirs is not in the pronunciation dictionary.
    // The game listens for a few different sets again and again (the yes and no words, each
    // question's answers), so each set's search is built the first time it is asked for and
    // kept: coming back to it is a switch, not a rebuild.
    std::vector<std::string> SetPhrases(const std::vector<std::string>& phrases);
    const std::set<std::string>& Phrases() const { return phrases; }
    // How many phrase sets have their search kept. A few dozen are all a content pack asks
    // for; one that asks for ever new ones keeps only the latest, so memory stays bounded.
    size_t KeptSearches() const { return searches.size(); }
    static constexpr size_t MaxKeptSearches = 128;

    // A new listening session; one that runs is dropped. Its first `ahead` samples were heard
    // before listening opened: the time limit counts from after them.
    void Start(size_t ahead = 0);
    // Hears the next samples; what they bring is emitted in order. After a Final,
    // NothingSaid or AudioStopped the session is over and further samples are ignored.
    void Process(const int16_t* samples, size_t count, const Emit& emit);
    // The sound has stopped for good (`why`): an utterance under way is decided as it
    // stands; without one, the session ends with AudioStopped.
    void EndOfAudio(const std::string& why, const Emit& emit);
    // Ends the session without a result.
    void Abandon();
    // Someone else speaks from now on (a new run of the game): the voice is learnt again.
    void NewSpeaker();
    // The scale the voice is heard through: 1 for the voices the model learnt from, lower for
    // a young child's, chosen from the first answers.
    double VoiceScale() const { return scaler.Factor(); }
    // Whether the first answers have settled it.
    bool VoiceScaleChosen() const { return scaleChosen; }
    bool Listening() const { return listening; }
    // Whether a steady noise is taken out of the sound before the decoders hear it: only with
    // a model that learnt from sound cleaned so (one whose folder holds SuppressedMark).
    bool SuppressesNoise() const { return suppressing; }
    static constexpr const char* SuppressedMark = "noise-suppressed";

    const Verdict& LastVerdict() const { return verdict; }
    const RecogniserSettings& Settings() const { return settings; }

private:
    PhraseDecoder(RecogniserSettings settings, ps_decoder_s* grammar, ps_decoder_s* loop);

    void StartUtterance();
    void OpenDecoders(); // from the channel estimate learnt so far
    void EndUtterance();
    // The utterance has ended: the phrase or Unrecognised, unless it was only a noise, after
    // which listening goes on.
    void Decide(const Emit& emit);
    void LookAtPartial(const Emit& emit);
    // The searches of one phrase set: with its rival words, which decides what was said, and
    // without them, by which a voice's scale is chosen (a rival that fits some scale well says
    // nothing of the voice); the same search when the set has no rivals. Both hear the lead-ins
    // before the phrases; `bare`, the phrases and rivals without them, decides in a noisy room.
    struct Search {
        std::string name;
        std::string plain;
        std::string bare;
        // The rivals that differ from a phrase only by a noise-like sound at an edge of it.
        std::set<std::string> noiseLike;
        uint64_t used = 0; // when it was last asked for
    };
    // The searches that know exactly `usable`, built now if they are not kept yet; nothing if
    // they cannot be built.
    const Search* SearchFor(const std::set<std::string>& usable);
    // The search of `usable` and their rivals `near`; the lead-ins come before the phrases `led`.
    std::string BuildSearch(const std::set<std::string>& usable, const std::vector<std::string>& near,
                            const std::vector<std::string>& led);
    void Forget(const Search& search);
    // A word's sounds in the grammar decoder's dictionary.
    RivalWords::Lookup Pronunciation() const;
    // Puts the settings' lead-ins whose words the dictionary knows into the grammar decoder's,
    // under spellings of their own.
    void AddLeadIns();
    // The phrases of `usable` that a lead-in may come before.
    std::vector<std::string> LedPhrases(const std::set<std::string>& usable) const;
    // Too little speech heard yet to know the channel.
    bool Cold() const;
    void HearAgain();
    // The grammar's phrase so far and how it compares with the free loop.
    Verdict Judge();

    // Hears the utterance's sound again as a whole through the scale `factor`, normalised by
    // its own average.
    Verdict HearAt(double factor);
    // While the voice's scale is not settled, the utterance is heard at every scale tried, and
    // the scale that has fitted the phrases best so far hears what follows (and, if `decide`,
    // decides this utterance). Whether the scale changed.
    bool ChooseScale(bool decide);
    // The margin an utterance standing `loudness` dB above the floor must reach to be taken.
    double AcceptMargin(double loudness) const;

    RecogniserSettings settings;
    ps_decoder_s* grammar;
    ps_decoder_s* loop;
    RivalWords rivals;
    std::vector<std::vector<std::string>> leadIns; // each as the grammar spells its words
    // Cleans, then scales, the sound on its way to the decoders; the room's level is measured
    // on the sound as it came.
    bool suppressing = false;
    NoiseSuppressor suppressor;
    std::vector<int16_t> cleaned;
    VoiceScaler scaler;
    std::vector<int16_t> scaled;
    // How well each scale tried has fitted the phrases, summed over the utterances heard.
    std::vector<double> scaleFit;
    int scaleUtterances = 0;
    bool scaleChosen = false;
    // The channel as the model sees it (the average of the speech features, which the
    // decoders subtract), learnt from the utterances heard so far and from nothing else: a
    // room's hiss, taken for an utterance, would pull it away from speech.
    std::vector<float> channel;
    std::vector<float> initialChannel; // the model's own, for a voice heard through a new scale
    int channelFrames = 0;             // how much speech it has learnt from, up to a limit
    // The room's noise floor: the level of the quietest stretches of the last seconds, in
    // dB of the 20 ms steps the sound is handed on in; speech must stand above it.
    void HearLevel(const int16_t* samples, size_t count);
    double NoiseFloor() const;
    // How far (dB) the room's quieter steps spread: a babble wavers, a fan does not.
    double Waver() const;
    // The level below which `share` of the last steps lay.
    double LevelAt(double share) const;
    std::deque<double> levels;
    int loudSteps = 0;   // steps of the utterance under way that stand above the floor
    int voicedSteps = 0; // and that stand above it as a voice in a noisy room does
    // Whether the utterance under way stood out from the room as speech does, for a phrase the
    // decoders take (`taken`) or for anything.
    bool StoodOut(bool taken) const;
    // Whether it stood out as a voice does in any room, an answer or not: enough to end it.
    bool Sounded() const;
    // In a noisy room, whether the phrase decoder has heard a phrase end a while ago.
    bool PhraseOver();
    double peakLevel = 0; // its loudest step, in dB
    // Steps since the utterance's sound last stood out from the floor: in a noisy room the
    // voice detector hears the noise as speech going on, so the end of speech is found here.
    int quietSteps = 0;
    // The sound of the utterance under way, from a little before its speech; in memory only.
    std::vector<int16_t> recent;
    // In a noisy room the voice detector takes the room (talk, music) for speech long before the
    // child speaks: once the voice stands out, the decoders hear the utterance again from just
    // before it, so that the noise before counts neither for nor against any phrase.
    void StartAtVoice();
    bool voiceStarted = false; // the utterance under way has been started at its voice
    std::set<std::string> phrases;
    Search search; // of the phrases listened for
    // The kept searches by their phrases (one per line): the least recently used goes when
    // there are too many.
    std::map<std::string, Search> searches;
    uint64_t uses = 0;
    uint64_t named = 0;

    bool listening = false;
    bool inUtterance = false; // the decoders have an utterance open
    bool inSpeech = false;
    size_t heard = 0;        // samples of this session
    size_t giveUpAt = 0;     // the sample at which a session without speech fails
    size_t speechHeard = 0;  // samples of the utterance under way
    size_t sinceLook = 0;    // samples since the words so far were last looked at
    std::string lastPartial; // the partial result last emitted
    Verdict verdict;
};
