/*
 * Turns injected words and permission answers into the events a device recogniser would post.
 * Words go through Inject, which needs an open session, and the base class raises them at a later
 * drain. The permission status changes at once, ahead of its event.
 */
#include "platform/speech/ScriptedSpeechBackend.h"

#include "engine/core/Log.h"

void ScriptedSpeechBackend::ReportAuthorization(SpeechAuthorization status) {
    authorization = status;
    PostAuthorization(status);
}

void ScriptedSpeechBackend::RequestPermission() {
    ++permissionRequests;
    if (authorization != SpeechAuthorization::NotDetermined) return;
    authorization = permissionAnswer;
    PostAuthorization(authorization);
}

void ScriptedSpeechBackend::StartRecogniser(Session session, bool) {
    // The session stays open until this failure is delivered, so words injected in between are
    // posted behind it and then dropped.
    if (authorization != SpeechAuthorization::Authorized)
        Post(session, Heard::StartFailed, "the microphone permission is not granted");
}

void ScriptedSpeechBackend::InjectFinalResult(const std::string& words) {
    Inject(Heard::Final, "final result", words);
}

void ScriptedSpeechBackend::InjectPartialResult(const std::string& words) {
    Inject(Heard::Partial, "partial result", words);
}

void ScriptedSpeechBackend::InjectListeningFailure(const std::string& reason) {
    Inject(Heard::ListeningFailed, "listening failure", reason);
}

void ScriptedSpeechBackend::Inject(Heard what, const char* description, const std::string& text) {
    if (!IsListening()) {
        Engine::Log::Warning(std::string("ScriptedSpeechBackend: not listening; dropped the ") + description +
                             " \"" + text + "\"");
        return;
    }
    Post(ActiveSession(), what, text);
}
