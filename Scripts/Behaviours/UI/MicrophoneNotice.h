#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldVisitor;
class MethodTable;
} // namespace Engine

namespace Zandor::UI::Elements {

// Tells the grown-up, once, on screen, that the game cannot hear: a crossed microphone and a
// short sentence, gone after a while or at a tap. The game itself goes on with tap answers.
class MicrophoneNotice : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    void OnClickMicrophoneNotice();

    Engine::GameObject* objNoMicrophone = nullptr;
    float noticeSeconds = 8;

private:
    double hideAt = -1;
};

} // namespace Zandor::UI::Elements
