#pragma once
#include "platform/speech/SpeechService.h"

#include <string>

// A recogniser that hears what it is told: the headless scenario runner's say, partial and
// speech-error lines and the HUD's debug text box. It behaves like a device recogniser in
// what the game can see: words are heard only while listening, arrive on the main thread at
// the next frame, and a final result or a failure closes the session.
class ScriptedSpeechBackend : public SpeechService {
public:
    // A device without a recognition engine: every operation does nothing.
    void SetEngineAvailable(bool available) { engineAvailable = available; }

    // The permission status as the device now reports it (AuthorizationFetched follows).
    // Starts as Authorized, a device on which the child granted the microphone long ago.
    void ReportAuthorization(SpeechAuthorization status);
    SpeechAuthorization Authorization() const { return authorization; }
    // What the user answers when a permission prompt is shown. As on a phone, the prompt is
    // only shown while the status is NotDetermined.
    void SetPermissionAnswer(SpeechAuthorization answer) { permissionAnswer = answer; }
    int PermissionRequests() const { return permissionRequests; }
    const std::string& Language() const { return language; }

    // What the child says. While the pet is not listening a recogniser hears nothing, so the
    // words are dropped with a warning: in a scenario that usually means they came too early.
    void InjectFinalResult(const std::string& words);
    void InjectPartialResult(const std::string& words);
    void InjectListeningFailure(const std::string& reason);

protected:
    bool HasEngine() const override { return engineAvailable; }
    void RequestPermission() override;
    void ApplyLanguage(const std::string& languageId) override { language = languageId; }
    void StartRecogniser(Session session, bool partialResults) override;
    void StopRecogniser() override {}

private:
    void Inject(Heard what, const char* description, const std::string& text);

    bool engineAvailable = true;
    SpeechAuthorization authorization = SpeechAuthorization::Authorized;
    SpeechAuthorization permissionAnswer = SpeechAuthorization::Authorized;
    int permissionRequests = 0;
    std::string language;
};
