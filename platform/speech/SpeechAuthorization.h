#pragma once

// The microphone permission as the device reports it.
enum class SpeechAuthorization {
    Authorized,
    Denied,
    NotDetermined,
    Restricted,
};

// The permission's name, for logs and test records.
inline const char* Name(SpeechAuthorization status) {
    switch (status) {
    case SpeechAuthorization::Authorized:
        return "Authorized";
    case SpeechAuthorization::Denied:
        return "Denied";
    case SpeechAuthorization::NotDetermined:
        return "NotDetermined";
    case SpeechAuthorization::Restricted:
        return "Restricted";
    }
    return "?";
}
