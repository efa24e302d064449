/*
 * Carries what a backend hears to the game's events, one numbered listening session at a time.
 * Calls from the game open or close a session and drive the backend's hooks; Post queues a result
 * for the main thread, and Deliver raises it only if its session is still the active one.
 * activeSession is the state they share, with 0 for idle.
 */
#include "platform/speech/SpeechService.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/speech/ScriptedSpeechBackend.h"

namespace {
std::shared_ptr<SpeechService>& Installed() {
    static std::shared_ptr<SpeechService> backend;
    return backend;
}
} // namespace

SpeechService::SpeechService() {
}

SpeechService::~SpeechService() = default;

SpeechService& SpeechService::Instance() {
    auto& backend = Installed();
    if (!backend) backend = std::make_shared<ScriptedSpeechBackend>();
    return *backend;
}

void SpeechService::SetInstance(std::shared_ptr<SpeechService> backend) {
    Installed() = std::move(backend);
}

void SpeechService::AskPermission() {
    if (HasEngine()) RequestPermission();
}

void SpeechService::SetLanguage(const std::string& languageId) {
    if (HasEngine()) ApplyLanguage(languageId);
}

void SpeechService::BeginListening(bool partialResults) {
    if (!HasEngine()) return;
    // What was heard ahead goes to this session; only a session that runs is stopped.
    listeningAhead = false;
    StopListeningIfActive();
    // Numbered before the recogniser starts, since a failure posted from inside StartRecogniser
    // must carry the number Deliver compares. A late result of session 3 cannot match session 4.
    activeSession = ++lastSession;
    partialsWanted = partialResults;
    StartRecogniser(activeSession, partialResults);
}

void SpeechService::ListenAhead() {
    if (!HasEngine() || activeSession != 0) return;
    listeningAhead = true;
    StartListeningAhead();
}

void SpeechService::StopListeningIfActive() {
    // Hearing ahead runs while no session is active, so it is ended before the early return below.
    if (listeningAhead) {
        listeningAhead = false;
        StopListeningAhead();
    }
    if (activeSession == 0) return;
    activeSession = 0;
    StopRecogniser();
}

void SpeechService::Post(Session session, Heard what, std::string text) {
    Engine::MainThread::Post(
        lifetime.Guard([this, session, what, text = std::move(text)] { Deliver(session, what, text); }));
}

void SpeechService::PostAuthorization(SpeechAuthorization status) {
    Engine::MainThread::Post(lifetime.Guard([this, status] { AuthorizationFetched.Invoke(status); }));
}

void SpeechService::Deliver(Session session, Heard what, const std::string& text) {
    auto drop = [&](const char* why) {
        // In the order of Heard, whose value is the index.
        static const char* const names[] = {"a partial result", "a final result", "the end of speech",
                                            "a listening failure", "a start failure"};
        Engine::Log::Info(std::string("SpeechService: ") + why + "; dropped " +
                          names[static_cast<int>(what)] + " \"" + text + "\"");
    };
    // A backend that posts ActiveSession() while idle sends 0, which would equal an idle
    // activeSession, hence the separate test.
    if (session == 0 || session != activeSession) return drop("no longer listening");
    switch (what) {
    case Heard::Partial:
        if (!partialsWanted) return drop("partial results were not asked for");
        PartialResult.Invoke(text);
        return;
    case Heard::SpeechEnded:
        SpeechEnded.Invoke();
        return;
    case Heard::Final:
        // Cleared before the event, so a handler can call BeginListening; clearing afterwards
        // would wipe out the session it opened.
        activeSession = 0;
        FinalResult.Invoke(text);
        return;
    case Heard::ListeningFailed:
        activeSession = 0;
        ListeningFailed.Invoke(text);
        return;
    case Heard::StartFailed:
        activeSession = 0;
        StartFailed.Invoke(text);
        return;
    }
}
