#pragma once
#include "platform/speech/SpeechAuthorization.h"

#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class FieldVisitor;
class MethodTable;
} // namespace Engine

namespace Zandor::UI::Elements {

// Tells the grown-up, once, on screen, that the game cannot hear: a crossed microphone and a
// short sentence, gone after a while or at a tap. The game itself goes on with tap answers.
// It cannot hear where there is no recogniser, and where the microphone has been refused.
class MicrophoneNotice : public Engine::Component {
public:
    // The microphone's permission as last reported: refused (denied or restricted) until it is
    // granted again.
    static bool MicrophoneRefused();

    void Awake() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    void OnClickMicrophoneNotice();

    Engine::GameObject* objNoMicrophone = nullptr;
    float noticeSeconds = 8;

private:
    void Show();
    void OnAuthorization(SpeechAuthorization status);

    double hideAt = -1;
    bool shown = false;
    // Lets the handler left on the speech service's event find out that this component is gone.
    std::shared_ptr<MicrophoneNotice*> anchor;
};

} // namespace Zandor::UI::Elements
