/*
 * Shows a notice object for a limited time when the game cannot hear, and keeps the last reported
 * permission in a flag shared by the whole program, which TapAnswers::CanHear reads through
 * MicrophoneRefused. Two paths lead to Show: Start, which asks CanHear, and the speech service's
 * event, which can report a refusal later. The timer in Update and a tap both hide the notice
 * through OnClickMicrophoneNotice.
 */
#include "Scripts/Behaviours/UI/MicrophoneNotice.h"

#include "Scripts/Behaviours/UI/TapAnswers.h"

#include "platform/speech/SpeechService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"

using Zandor::UI::Elements::MicrophoneNotice;
ENGINE_COMPONENT(MicrophoneNotice, "MicrophoneNotice");

namespace Zandor::UI::Elements {

namespace {
bool refused = false;
} // namespace

bool MicrophoneNotice::MicrophoneRefused() {
    return refused;
}

void MicrophoneNotice::Awake() {
    // The flag outlives the component, so it is cleared here, before subscribing: a report that
    // comes afterwards is then not overwritten.
    refused = false;
    anchor = std::make_shared<MicrophoneNotice*>(this);
    SpeechService::Instance().AuthorizationFetched += [self = std::weak_ptr<MicrophoneNotice*>(anchor)](
                                                          SpeechAuthorization status) {
        // After OnDestroy has reset the anchor, lock() gives null and a late report does nothing.
        if (auto alive = self.lock()) (**alive).OnAuthorization(status);
    };
}

void MicrophoneNotice::OnDestroy() {
    anchor.reset();
}

void MicrophoneNotice::OnAuthorization(SpeechAuthorization status) {
    refused = status == SpeechAuthorization::Denied || status == SpeechAuthorization::Restricted;
    if (refused) Show();
}

void MicrophoneNotice::Fields(Engine::FieldVisitor& v) {
    v.Field("objNoMicrophone", objNoMicrophone);
    v.Field("noticeSeconds", noticeSeconds);
}

void MicrophoneNotice::Methods(Engine::MethodTable& m) {
    m.Method("OnClickMicrophoneNotice", [this] { OnClickMicrophoneNotice(); });
}

void MicrophoneNotice::Start() {
    if (!TapAnswers::CanHear()) Show();
}

void MicrophoneNotice::Show() {
    // Nothing sets shown back to false, so a second reason to show does not reopen a notice
    // already dismissed.
    if (shown || !objNoMicrophone) return;
    shown = true;
    Engine::Log::Info("No microphone: the child answers by tapping");
    objNoMicrophone->SetActive(true);
    hideAt = Engine::Time::TimeSinceStartup() + noticeSeconds;
}

void MicrophoneNotice::Update() {
    // A negative hideAt means no timer is running. Shown at 20 s with noticeSeconds at 8, the
    // notice goes in the first frame at or after 28 s.
    if (hideAt >= 0 && Engine::Time::TimeSinceStartup() >= hideAt) OnClickMicrophoneNotice();
}

void MicrophoneNotice::OnClickMicrophoneNotice() {
    hideAt = -1;
    if (objNoMicrophone) objNoMicrophone->SetActive(false);
}

} // namespace Zandor::UI::Elements
