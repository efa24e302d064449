// The listening half of the chat manager: when the recogniser opens, and what a heard answer
// means for whatever is waiting on one.
#include "Scripts/Managers/ChatManager.h"

#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Pet/PetBehaviour.h"

#include "platform/speech/SpeechService.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Zandor::Managers {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Letter case never decides an answer; anything else does ("yes." is not "yes").
std::string Lower(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Each word on its own, then the whole result, so that an expected phrase must match whole.
// Split at every single space, empty pieces kept: "big red ball" gives big, red, ball and
// big red ball.
std::vector<std::string> Words(const std::string& result) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        const size_t space = result.find(' ', start);
        words.push_back(result.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    words.push_back(result);
    return words;
}

} // namespace

void ChatManager::OnStartRecordingPressed() {
    Log("OnStartRecordingPressed");
    routineStartRecording = StartCoroutine(DoStartRecording());
}

Engine::Routine ChatManager::DoStartRecording() {
    Log("DoStartRecording");
    // The child may answer before listening opens; the recogniser hears from now on.
    SpeechService::Instance().ListenAhead();
    co_await Engine::WaitForSeconds(0.7);
    awaitingAnwer = true;
    Log(std::string("DoStartRecording - onStartSpeech ") + TrueFalse(!onStartSpeech.Empty()));
    onStartSpeech.Invoke();
    Log(std::string("DoStartRecording - selectedInfo ") + TrueFalse(selectedInfo.has_value()));
    Log(std::string("DoStartRecording - selectedQuestion ") + TrueFalse(selectedQuestion != nullptr));

    // The standby question keeps the frame its question line left.
    if (selectedInfo) {
        ToggleSpeechFeedback(true);
        for (const auto& option : selectedInfo->options) {
            Log(option.text);
            if (option.text == CodeOpenAnswer) {
                SetSpeechFeedback(txtFeedbackQuestion);
                break;
            }
            SetSpeechFeedback(txtFeedbackYesOrNo);
        }
    } else if (selectedQuestion) {
        ToggleSpeechFeedback(true);
        SetSpeechFeedback(txtFeedbackQuestion);
    }
    if (auto* pet = PetBehaviour::Instance()) pet->StartListening();

    auto& speech = SpeechService::Instance();
    if (speech.IsListening()) speech.StopListeningIfActive();
    speech.BeginListening(true);
}

void ChatManager::StartRecording() {
    SpeechService::Instance().BeginListening(true);
}

void ChatManager::OnFinalResult(const std::string& result) {
    Log("OnFinalResult " + result);
    if (auto* gui = GUIManager::Instance(); gui && gui->txtDebug) gui->txtDebug->SetText(result);
    CheckSpeechResult(result);
    SetRecordingIcon({0, 1, 0, 1});
}

// Judged exactly like a final result: the first awaited result decides.
void ChatManager::OnPartialResult(const std::string& result) {
    Log("OnPartialResult " + result);
    if (auto* gui = GUIManager::Instance(); gui && gui->txtDebug) gui->txtDebug->SetText(result);
    CheckSpeechResult(result);
    SetRecordingIcon({0, 0, 1, 1});
}

void ChatManager::CheckSpeechResult(const std::string& result) {
    Log("CheckSpeechResult " + result);
    const auto words = Words(result);
    Log("CheckSpeechResult  " + result);
    if (!awaitingAnwer) return;

    OnEndOfSpeech();
    Log("OnEndOfSpeech");
    bool matched = false;

    // One context answers, in this order: while the standby question is open, nothing else does.
    if (standbyChecking) {
        Log("standbyChecking");
        for (const auto& word : words) {
            const auto lower = Lower(word);
            if (lower == CodeYES || lower == CodeNO) {
                OnStandbyConfirmation(lower == CodeYES ? CodeYES : CodeNO);
                matched = true;
                break;
            }
        }
    } else if (selectedInfo) {
        Log("selectedInfo != null");
        int position = 0;
        for (const auto& option : selectedInfo->options) {
            const auto text = Lower(option.text);
            const bool match = text == CodeYES  ? CompareAnswers(words, AnswersYes)
                               : text == CodeNO ? CompareAnswers(words, AnswersNo)
                                                : text == CodeOpenAnswer;
            if (match) {
                SpeechService::Instance().StopListeningIfActive();
                // Cleared first: the answer may move the tree straight on to its next choice.
                auto info = std::move(*selectedInfo);
                selectedInfo.reset();
                info.onSelect(position);
                matched = true;
                break;
            }
            ++position;
        }
    } else if (selectedQuestion) {
        Log("selectedQuestion != null");
        // Held here: the right-answer reaction reads the question while it starts.
        const auto question = selectedQuestion;
        for (const auto& word : words) {
            const auto heard = Lower(word);
            for (const auto& answer : question->answers) {
                const auto expected = Lower(answer);
                Log(expected + "  |  " + heard);
                if (expected == heard) {
                    AnswerQuestion(true);
                    if (selectedQuestion == question) selectedQuestion.reset();
                    matched = true;
                    break;
                }
            }
            if (matched) break;
        }
    }

    Log("last check of error");
    if (!result.empty()) {
        Log("!string.IsNullOrEmpty (result)");
        if (matched)
            awaitingAnwer = false;
        else
            OnError(result);
    }
    Log("End of error");
}

bool ChatManager::CompareAnswers(const std::vector<std::string>& answersA,
                                 const std::vector<std::string>& answersB) {
    Log("CompareAnswers");
    for (const auto& a : answersA) {
        const auto lowerA = Lower(a);
        for (const auto& b : answersB)
            if (lowerA == Lower(b)) return true;
    }
    return false;
}

void ChatManager::OnError(const std::string& error) {
    Log("ONERROR >> " + error + " | " + TrueFalse(awaitingAnwer));
    if (!awaitingAnwer) return; // a late result or failure changes nothing, not even the icon

    awaitingAnwer = false;
    OnEndOfSpeech();
    Log("OnEndOfSpeech");
    ++tryCounter;

    // The line asks again; listening reopens once it has been said, unless a tapped answer
    // came while it was being said.
    const auto reprompt = [this](const std::vector<Trevam::Audio::GameAudioClip>& lines) {
        Speak(PickLine(lines, "a re-prompt"), DialogueType::Default, [this] {
            if (standbyChecking || selectedInfo) OnStartRecordingPressed();
        });
    };

    if (standbyChecking) {
        Log("standbyChecking");
        if (tryCounter < maxSpeechTries)
            reprompt(VOErrorYesOrNo);
        else
            OnStandbyConfirmation(CodeNO);
    } else if (selectedInfo) {
        Log("selectedInfo != null");
        if (tryCounter < maxSpeechTries) {
            const auto& options = selectedInfo->options;
            const bool open = options.empty() || options.front().text == CodeOpenAnswer;
            reprompt(open ? VONotRecognized : VOErrorYesOrNo);
            SetRecordingIcon({1, 0, 1, 1});
            return;
        }
        // Too many tries: the last option is the one the tree offers for "no answer".
        auto info = std::move(*selectedInfo);
        selectedInfo.reset();
        info.onSelect(static_cast<int>(info.options.size()) - 1);
    } else if (selectedQuestion) {
        Log("selectedQuestion != null");
        AnswerQuestion(false);
    } else {
        Log("other");
    }
    SetRecordingIcon({1, 0, 1, 1});
}

void ChatManager::OnEndOfSpeech() {
    Log("OnEndOfSpeech");
    onFinishSpeech.Invoke();
    ToggleSpeechFeedback(false);
    if (auto* pet = PetBehaviour::Instance()) pet->StopListening();
}

void ChatManager::ConfirmChoice(int index) {
    Log("ConfirmChoice " + std::to_string(index));
    if (!selectedInfo) return;
    SpeechService::Instance().StopListeningIfActive();
    auto info = std::move(*selectedInfo);
    selectedInfo.reset();
    info.onSelect(index);
    onFinishSpeech.Invoke();
}

void ChatManager::OnTappedAnswer(const std::string& answer) {
    Log("OnTappedAnswer " + answer);
    if (!standbyChecking && !selectedInfo && !selectedQuestion) return;
    // Answered before listening opened: it must not open afterwards, in the middle of the reply.
    if (routineStartRecording && !routineStartRecording.IsDone()) StopCoroutine(routineStartRecording);
    routineStartRecording = {};
    // As a recogniser stops once it has heard its final result.
    SpeechService::Instance().StopListeningIfActive();
    awaitingAnwer = true;
    OnFinalResult(answer);
}

void ChatManager::OnAuthorizationStatusFetched(SpeechAuthorization status) {
    Log("OnAuthorizationStatusFetched");
    if (status != SpeechAuthorization::Authorized)
        SpeechService::Instance().AskPermission();
    else
        Log("AuthorizationStatus.Authorized");
}

} // namespace Zandor::Managers
