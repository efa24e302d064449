#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class FieldVisitor;
class Text;
} // namespace Engine

namespace Zandor::UI::Elements {

// The testers' box in which a grown-up types what the child would say: what is typed shows in
// the box, and Return hands it to the chat manager as a final speech result.
class DebugSpeechInput : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Engine::Text* txtTyping = nullptr;

private:
    std::string line;
};

} // namespace Zandor::UI::Elements
