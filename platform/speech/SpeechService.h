#pragma once
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "platform/speech/SpeechAuthorization.h"

#include <cstdint>
#include <memory>
#include <string>

// The device's speech recogniser as the game sees it. Backends (the scripted one, a real
// recogniser) derive from it and fill in the protected hooks; the rules every backend shares
// live here:
// - Events are never raised inside a call to the service. A backend posts what it hears,
//   from any thread, and the event is raised on the main thread at the next frame's drain
//   of Engine::MainThread, in the order posted.
// - A result belongs to the listening session it was heard in. One that arrives after that
//   session ended (stopped, restarted, or closed by a final result or a failure) is dropped
//   with a log line: the pet had stopped listening.
// - A final result, a listening failure and a start failure end the session, as a real
//   recogniser stops by itself; partial results and SpeechEnded do not.
// - Without a recognition engine every operation does nothing and nothing is heard.
// All public members are for the main thread. A backend with threads of its own stops them
// before it is destroyed.
class SpeechService {
public:
    SpeechService();
    virtual ~SpeechService();
    SpeechService(const SpeechService&) = delete;
    SpeechService& operator=(const SpeechService&) = delete;

    // The backend the game talks to. Until the application installs one, a scripted backend
    // that hears nothing unless told to. Install before anything subscribes to the events.
    static SpeechService& Instance();
    // Installs a backend; nothing goes back to the default scripted backend.
    static void SetInstance(std::shared_ptr<SpeechService> backend);

    bool EngineAvailable() const { return HasEngine(); }
    // Asks the user for the microphone permission unless it is granted; returns at once and
    // reports the outcome, if it changes, through AuthorizationFetched.
    void AskPermission();
    void SetLanguage(const std::string& languageId);
    // Starts a new listening session, ending one that runs. With partialResults, the words so
    // far arrive while the child speaks, then a final result or a failure.
    void BeginListening(bool partialResults);
    // The pet is about to listen: the question has been asked and listening opens shortly.
    // A child often answers at once, so a backend may start hearing now, in memory only,
    // and the next BeginListening hears what was said since as the start of its session;
    // StopListeningIfActive drops it. Does nothing while a session runs.
    void ListenAhead();
    void StopListeningIfActive();
    bool IsListening() const { return activeSession != 0; }

    Engine::Event<const std::string&> FinalResult;
    Engine::Event<const std::string&> PartialResult;
    Engine::Event<const std::string&> StartFailed;
    Engine::Event<const std::string&> ListeningFailed;
    Engine::Event<SpeechAuthorization> AuthorizationFetched;
    Engine::Event<> SpeechEnded;

protected:
    enum class Heard { Partial, Final, SpeechEnded, ListeningFailed, StartFailed };

    // A listening session's number, unique for the life of the service; 0 is never used.
    using Session = uint64_t;

    // For backends, from any thread: what was heard in `session`, raised later on the main thread.
    void Post(Session session, Heard what, std::string text = {});
    void PostAuthorization(SpeechAuthorization status);
    // The running session, 0 when not listening. Main thread.
    Session ActiveSession() const { return activeSession; }

    virtual bool HasEngine() const = 0;
    virtual void RequestPermission() = 0;
    virtual void ApplyLanguage(const std::string& languageId) = 0;
    // Starts the recogniser for `session`; a failure to start is posted as StartFailed. A
    // backend that posts Final, ListeningFailed or StartFailed has ended the session itself
    // and gets no StopRecogniser for it.
    virtual void StartRecogniser(Session session, bool partialResults) = 0;
    // Stops the running recogniser; whatever it still posts for its session is dropped.
    virtual void StopRecogniser() = 0;
    // Starts and drops hearing ahead of a session; a backend that cannot leaves them empty.
    // A StartRecogniser after StartListeningAhead takes over what was heard.
    virtual void StartListeningAhead() {}
    virtual void StopListeningAhead() {}

private:
    void Deliver(Session session, Heard what, const std::string& text);

    Session activeSession = 0;
    Session lastSession = 0;
    bool partialsWanted = false;
    bool listeningAhead = false;
    // Lets work posted to the main thread find out that the service is gone.
    Engine::Lifetime lifetime;
};
