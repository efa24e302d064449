#pragma once
#include "platform/speech/AudioInput.h"
#include "platform/speech/AudioSink.h"
#include "platform/speech/RecogniserSettings.h"
#include "platform/speech/SpeechService.h"

#include "engine/core/Lifetime.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class PhraseDecoder;

// The device's recogniser, on PocketSphinx with the Debian US English model: it hears an
// audio input (the microphone, or a scenario's recordings) and listens only for the phrases
// the game is waiting for, which it asks for each time listening starts. Decoding runs
// on a thread of its own; what it hears reaches the game through SpeechService's posting,
// on the main thread, in order.
//
// The child's voice stays in memory while it is decoded and is dropped as soon as it has
// been: it is never written anywhere, and nothing of it is logged but the recognised words
// (which the chat manager logs).
class PocketSphinxBackend : public SpeechService, private AudioSink {
public:
    using PhraseSource = std::function<std::vector<std::string>()>;

    explicit PocketSphinxBackend(std::unique_ptr<AudioInput> input, RecogniserSettings settings = {});
    ~PocketSphinxBackend() override;

    // Asked on the main thread each time listening starts, for the phrases an answer can be
    // at that moment (the fewer, the fewer wrong ones a word can be taken for); a changed
    // list takes effect then. Without a source nothing is expected.
    void SetPhraseSource(PhraseSource source) { phraseSource = std::move(source); }
    // Why there is no recognition engine, or empty.
    const std::string& Problem() const { return problem; }
    AudioInput& Input() { return *input; }

    // Blocks until the decoder has dealt with all the sound delivered so far and posted what
    // it made of it, or `limit` passes (false). The headless runner calls it between frames,
    // so that what a scenario's sound brings arrives at the same frame in every run.
    bool WaitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(30));

protected:
    bool HasEngine() const override;
    void RequestPermission() override;
    void ApplyLanguage(const std::string& languageId) override;
    void StartRecogniser(Session session, bool partialResults) override;
    void StopRecogniser() override;
    void StartListeningAhead() override;
    void StopListeningAhead() override;

private:
    struct Command {
        enum class Kind { Start, Stop, Quit };
        explicit Command(Kind kind, Session session = 0, bool partials = false)
            : kind(kind), session(session), partials(partials) {}
        Kind kind;
        Session session = 0;
        bool partials = false;
        // Samples heard ahead of the session that start its sound.
        size_t ahead = 0;
        std::optional<std::vector<std::string>> phrases;
    };

    // From the input's thread.
    void Samples(const int16_t* samples, size_t count) override;
    void Ended(const std::string& why) override;

    void Run();
    void Handle(Command& command);
    void Decode(std::vector<int16_t> block, bool ended, const std::string& why);
    // The decoder ended the session itself; the input is released on the main thread.
    void SessionOver();
    void StopInput();

    std::unique_ptr<AudioInput> input;
    std::unique_ptr<PhraseDecoder> decoder;
    // Phrases already reported as unhearable (decoder thread): said once, not at every
    // question that has them.
    std::set<std::string> reportedUnheard;
    std::string problem;
    bool languageSupported = true;
    PhraseSource phraseSource;
    std::vector<std::string> lastPhrases;
    bool phrasesSent = false;
    std::optional<SpeechAuthorization> reported;
    bool inputStarted = false; // main thread
    Session running = 0;       // main thread: the session the input was started for

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Command> commands;
    std::vector<int16_t> pending;
    bool accepting = false; // samples now belong to a session, or to one about to open
    // Hearing ahead of a session: `pending` keeps only the latest `aheadLimit` samples.
    bool aheadOnly = false;
    size_t aheadLimit = 0;
    size_t aheadHeard = 0; // samples heard ahead, to let go of a session that never opens
    bool inputEnded = false;
    std::string endedWhy;
    bool busy = false;
    Session current = 0; // the decoder thread's session
    bool partials = false;

    std::thread worker;
    // Lets work posted to the main thread find out that the backend is gone.
    Engine::Lifetime lifetime;
};
