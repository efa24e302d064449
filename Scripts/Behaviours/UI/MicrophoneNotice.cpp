#include "Scripts/Behaviours/UI/MicrophoneNotice.h"

#include "Scripts/Behaviours/UI/TapAnswers.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"

using Zandor::UI::Elements::MicrophoneNotice;
ENGINE_COMPONENT(MicrophoneNotice, "MicrophoneNotice");

namespace Zandor::UI::Elements {

void MicrophoneNotice::Fields(Engine::FieldVisitor& v) {
    v.Field("objNoMicrophone", objNoMicrophone);
    v.Field("noticeSeconds", noticeSeconds);
}

void MicrophoneNotice::Methods(Engine::MethodTable& m) {
    m.Method("OnClickMicrophoneNotice", [this] { OnClickMicrophoneNotice(); });
}

void MicrophoneNotice::Start() {
    if (TapAnswers::CanHear() || !objNoMicrophone) return;
    Engine::Log::Info("No microphone: the child answers by tapping");
    objNoMicrophone->SetActive(true);
    hideAt = Engine::Time::TimeSinceStartup() + noticeSeconds;
}

void MicrophoneNotice::Update() {
    if (hideAt >= 0 && Engine::Time::TimeSinceStartup() >= hideAt) OnClickMicrophoneNotice();
}

void MicrophoneNotice::OnClickMicrophoneNotice() {
    hideAt = -1;
    if (objNoMicrophone) objNoMicrophone->SetActive(false);
}

} // namespace Zandor::UI::Elements
