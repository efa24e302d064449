/*
 * Runs recognition across three threads: the main thread opens and closes sessions, the input's
 * thread delivers samples, and a worker thread drives the decoder. Starts and stops reach the
 * worker as queued commands and sound through the pending buffer, both under one mutex; what the
 * worker finds goes back as posts to the main thread. The accepting and aheadOnly flags decide
 * whether arriving samples are kept, and for whom. Opening and closing the device is left to the
 * main thread, so the other threads post a request for it.
 */
#include "platform/speech/PocketSphinxBackend.h"

#include "platform/speech/PhraseDecoder.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <algorithm>
#include <cctype>

namespace {
// How often a decoder waiting for sound checks that the device still delivers.
constexpr auto AlivePoll = std::chrono::milliseconds(200);
// Hearing ahead of a session that has not opened after this long stops: the question was
// abandoned (the chat stopped), and nothing is heard for nobody.
constexpr size_t AheadExpiry = 5 * AudioInput::SampleRate;

bool SupportedLanguage(std::string id) {
    // Works on its own copy: "en_US" becomes "en-us" and passes, while "en-GB" becomes "en-gb" and
    // does not.
    for (auto& c : id)
        c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return id == "en-us" || id == "en";
}

// The log is the main thread's; the decoder thread hands its lines over.
void PostWarning(std::string text) {
    Engine::MainThread::Post([text = std::move(text)] { Engine::Log::Warning(text); });
}
} // namespace

PocketSphinxBackend::PocketSphinxBackend(std::unique_ptr<AudioInput> audio, RecogniserSettings settings)
    : input(std::move(audio)), aheadLimit(size_t(settings.listenAhead * AudioInput::SampleRate)) {
    std::string why;
    if (!input || !input->Present(why)) {
        problem = "no microphone" + (why.empty() ? std::string() : " (" + why + ")");
    } else if (!(decoder = PhraseDecoder::Load(settings, why))) {
        problem = why;
    }
    if (!problem.empty()) {
        Engine::Log::Warning("PocketSphinxBackend: " + problem + "; speech recognition is off");
        // Without a decoder HasEngine says no, and without a worker neither the destructor nor
        // WaitUntilIdle has anything to wait for.
        decoder.reset();
        return;
    }
    // Started last, since the worker uses the decoder and the input without checking that they
    // exist.
    worker = std::thread(&PocketSphinxBackend::Run, this);
}

// Run takes commands before sound, so the worker quits without decoding what is still pending. It
// is joined before the input stops because it may be asking the input whether it is alive.
PocketSphinxBackend::~PocketSphinxBackend() {
    if (worker.joinable()) {
        {
            std::lock_guard lock(mutex);
            commands.emplace_back(Command::Kind::Quit);
        }
        wake.notify_all();
        worker.join();
    }
    StopInput();
}

bool PocketSphinxBackend::HasEngine() const {
    return decoder && languageSupported;
}

void PocketSphinxBackend::RequestPermission() {
    std::string why;
    const bool ok = inputStarted || input->CanOpen(why);
    const auto status = ok ? SpeechAuthorization::Authorized : SpeechAuthorization::Denied;
    // Reported only when it changes: the chat manager asks again at every status that is not
    // Authorized, and a device that stays unusable would otherwise be asked every frame.
    if (reported == status) return;
    reported = status;
    if (!ok) Engine::Log::Warning("PocketSphinxBackend: the microphone cannot be opened (" + why + ")");
    PostAuthorization(status);
}

void PocketSphinxBackend::ApplyLanguage(const std::string& languageId) {
    if (SupportedLanguage(languageId)) return;
    StopListeningIfActive();
    languageSupported = false;
    problem = "no speech model for the language \"" + languageId + "\"";
    Engine::Log::Warning("PocketSphinxBackend: there is no speech model for the language \"" + languageId +
                         "\", only for en-US; speech recognition is off");
}

void PocketSphinxBackend::StartRecogniser(Session session, bool partialResults) {
    Command start(Command::Kind::Start, session, partialResults);
    auto phrases = phraseSource ? phraseSource() : std::vector<std::string>{};
    // phrasesSent makes the first list go out even when it is empty: lastPhrases starts empty too,
    // and the two would compare equal. A command without a list leaves the decoder's phrases
    // alone.
    if (!phrasesSent || phrases != lastPhrases) {
        lastPhrases = phrases;
        phrasesSent = true;
        start.phrases = std::move(phrases);
    }
    {
        std::lock_guard lock(mutex);
        // Sound heard ahead is the start of this session's; any other left over is not.
        if (aheadOnly) {
            // With 8000 samples held, ahead is 8000; samples that arrive before the worker reaches
            // the command are appended behind them and not counted.
            start.ahead = pending.size();
        } else {
            pending.clear();
            inputEnded = false;
        }
        aheadOnly = false;
        // Set before the input starts, or Samples would throw the first sound away.
        accepting = true;
        commands.push_back(std::move(start));
    }
    wake.notify_all();
    running = session;
    if (inputStarted) return;
    std::string error;
    if (!input->Start(*this, error)) {
        {
            std::lock_guard lock(mutex);
            accepting = false;
            // The Start queued above may already have been carried out, so a Stop follows it to
            // bring the decoder and current back to no session.
            commands.emplace_back(Command::Kind::Stop);
        }
        wake.notify_all();
        running = 0;
        Post(session, Heard::StartFailed, "the microphone cannot be opened: " + error);
        return;
    }
    inputStarted = true;
}

void PocketSphinxBackend::StopRecogniser() {
    {
        std::lock_guard lock(mutex);
        // From here Samples and Ended ignore what the device still delivers. The lock is let go
        // before StopInput, so a callback waiting for it can finish.
        accepting = false;
        pending.clear();
        commands.emplace_back(Command::Kind::Stop);
    }
    wake.notify_all();
    running = 0;
    StopInput();
}

void PocketSphinxBackend::StartListeningAhead() {
    if (!decoder || running != 0) return;
    {
        std::lock_guard lock(mutex);
        pending.clear();
        inputEnded = false;
        aheadOnly = true;
        aheadHeard = 0;
        accepting = true;
    }
    if (inputStarted || aheadLimit == 0) return;
    // A microphone that will not open now is reported when listening opens.
    std::string error;
    inputStarted = input->Start(*this, error);
}

void PocketSphinxBackend::StopListeningAhead() {
    {
        std::lock_guard lock(mutex);
        // Once StartRecogniser has taken the sound over, aheadOnly is false and this call leaves
        // the session alone.
        if (!aheadOnly) return;
        aheadOnly = false;
        accepting = false;
        pending.clear();
        inputEnded = false;
    }
    if (running == 0) StopInput();
}

void PocketSphinxBackend::StopInput() {
    if (!inputStarted) return;
    inputStarted = false;
    input->Stop();
}

void PocketSphinxBackend::Samples(const int16_t* samples, size_t count) {
    {
        std::lock_guard lock(mutex);
        if (!accepting) return;
        pending.insert(pending.end(), samples, samples + count);
        if (aheadOnly) {
            // Ahead of a session only the latest sound is kept; it is nobody's yet.
            if (pending.size() > aheadLimit) {
                std::fill(pending.begin(), pending.end() - ptrdiff_t(aheadLimit), int16_t(0));
                // With a limit of 100 and 130 samples pending, the oldest 30 go and the latest 100
                // stay.
                pending.erase(pending.begin(), pending.end() - ptrdiff_t(aheadLimit));
            }
            // Counts what was delivered, not what was kept, so trimming does not put the expiry
            // off. Reaching it empties the buffer and lets the input go.
            if ((aheadHeard += count) < AheadExpiry) return;
            aheadOnly = false;
            accepting = false;
            pending.clear();
            // Stopping the device is the main thread's work, and this is the input's thread. A
            // session or a new spell of hearing ahead may begin before the post runs, so both are
            // checked again there.
            Engine::MainThread::Post(lifetime.Guard([this] {
                bool ahead;
                {
                    std::lock_guard lock(mutex);
                    ahead = aheadOnly;
                }
                if (running == 0 && !ahead) StopInput();
            }));
            return;
        }
    }
    wake.notify_all();
}

void PocketSphinxBackend::Ended(const std::string& why) {
    {
        std::lock_guard lock(mutex);
        // Ahead of a session, the session that opens learns of it at once.
        if (!accepting) return;
        inputEnded = true;
        endedWhy = why;
    }
    wake.notify_all();
}

bool PocketSphinxBackend::WaitUntilIdle(std::chrono::milliseconds limit) {
    if (!worker.joinable()) return true;
    std::unique_lock lock(mutex);
    // Sound pending without a session counts as idle: it waits for a Start and would otherwise
    // hold the caller up to the limit.
    return idle.wait_for(lock, limit, [this] {
        return commands.empty() && !busy && (current == 0 || (pending.empty() && !inputEnded));
    });
}

// Holds the lock except while a command or a block is worked on. busy covers those gaps, so
// WaitUntilIdle does not take an emptied queue for finished work.
void PocketSphinxBackend::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        // Commands go before sound, so a Start is in place before its samples are decoded, and a
        // Stop overtakes sound still waiting.
        if (!commands.empty()) {
            Command command = std::move(commands.front());
            commands.pop_front();
            if (command.kind == Command::Kind::Quit) break;
            busy = true;
            lock.unlock();
            Handle(command);
            lock.lock();
            busy = false;
            current = command.kind == Command::Kind::Start ? command.session : 0;
            partials = command.partials;
            continue;
        }
        if (current != 0 && (!pending.empty() || inputEnded)) {
            std::vector<int16_t> block;
            // Takes the whole buffer and leaves an empty one, so the input's thread can go on
            // adding while this block is decoded.
            block.swap(pending);
            const bool ended = inputEnded;
            const std::string why = endedWhy;
            // Cleared as the block is taken, so an end is passed on once, after the sound that
            // came before it.
            inputEnded = false;
            busy = true;
            lock.unlock();
            Decode(std::move(block), ended, why);
            lock.lock();
            busy = false;
            continue;
        }
        idle.notify_all();
        if (current != 0) {
            wake.wait_for(lock, AlivePoll);
            // A device that stopped by itself sends nothing more; listening must not hang on it.
            if (current != 0 && commands.empty() && pending.empty() && !input->Alive()) {
                inputEnded = true;
                endedWhy = "the microphone stopped sending sound";
            }
        } else {
            wake.wait(lock);
        }
    }
    idle.notify_all();
}

void PocketSphinxBackend::Handle(Command& command) {
    if (command.kind == Command::Kind::Stop) {
        decoder->Abandon();
        return;
    }
    if (command.phrases) {
        for (const auto& phrase : decoder->SetPhrases(*command.phrases))
            if (reportedUnheard.insert(phrase).second)
                PostWarning("PocketSphinxBackend: \"" + phrase +
                            "\" has a word that is not in the pronunciation dictionary; it cannot be heard");
    }
    decoder->Start(command.ahead);
}

void PocketSphinxBackend::Decode(std::vector<int16_t> block, bool ended, const std::string& why) {
    Session session;
    bool wantPartials;
    {
        std::lock_guard lock(mutex);
        session = current;
        wantPartials = partials;
    }
    const auto emit = [&](const PhraseDecoder::Event& event) {
        using Kind = PhraseDecoder::Event::Kind;
        switch (event.kind) {
        case Kind::Partial:
            if (wantPartials) Post(session, Heard::Partial, event.text);
            break;
        case Kind::SpeechEnded:
            Post(session, Heard::SpeechEnded);
            break;
        case Kind::Final:
            Post(session, Heard::Final, event.text);
            break;
        case Kind::NothingSaid:
        case Kind::AudioStopped:
            Post(session, Heard::ListeningFailed, event.text);
            break;
        }
    };
    decoder->Process(block.data(), block.size(), emit);
    // The block is decoded first, so words spoken just before the device stopped still count.
    if (ended) decoder->EndOfAudio(why, emit);
    // What was heard is dropped here: nothing of the child's voice outlives its decoding.
    std::fill(block.begin(), block.end(), int16_t(0));
    if (!decoder->Listening()) SessionOver();
}

void PocketSphinxBackend::SessionOver() {
    Session over;
    {
        std::lock_guard lock(mutex);
        over = current;
        current = 0;
        // A newer session already asked for, or one about to open, keeps the sound that came for it.
        if (commands.empty() && !aheadOnly) {
            accepting = false;
            pending.clear();
            inputEnded = false;
        }
    }
    Engine::MainThread::Post(lifetime.Guard([this, over] {
        // If session 4 ended but session 5 was started before this runs, running is 5 and the
        // input stays open for it.
        if (running != over) return;
        running = 0;
        bool ahead;
        {
            std::lock_guard lock(mutex);
            ahead = aheadOnly;
        }
        if (!ahead) StopInput();
    }));
}
