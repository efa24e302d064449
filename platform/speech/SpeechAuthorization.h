#pragma once

// The microphone permission as the device reports it.
enum class SpeechAuthorization {
    Authorized,
    Denied,
    NotDetermined,
    Restricted,
};
