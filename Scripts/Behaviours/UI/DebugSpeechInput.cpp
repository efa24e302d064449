#include "Scripts/Behaviours/UI/DebugSpeechInput.h"

#include "Scripts/Managers/GUIManager.h"

#include "engine/input/TextInput.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

using Zandor::UI::Elements::DebugSpeechInput;
ENGINE_COMPONENT(DebugSpeechInput, "DebugSpeechInput");

namespace Zandor::UI::Elements {

void DebugSpeechInput::Fields(Engine::FieldVisitor& v) {
    v.Field("txtTyping", txtTyping);
}

void DebugSpeechInput::OnEnable() {
    Engine::TextInput::SetWanted(true);
}

void DebugSpeechInput::OnDisable() {
    Engine::TextInput::SetWanted(false);
    line.clear();
}

void DebugSpeechInput::Update() {
    // Each Return hands over its own line, however many were typed in one frame. The label
    // shows the line being typed, and after a Return what the chat manager made of it.
    const auto before = line;
    while (Engine::TextInput::EditLine(line)) {
        const auto said = line;
        line.clear();
        if (auto* gui = Managers::GUIManager::Instance()) gui->OnSubmitDebugSpeech(said);
    }
    if (txtTyping && line != before && !line.empty()) txtTyping->SetText(line);
}

} // namespace Zandor::UI::Elements
