// The chat manager's diagnostics: the engine log, the on-screen debug console and the
// recording icon whose colour tells the listening state.
#include "Scripts/Managers/ChatManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Zandor::Managers {

void ChatManager::Log(const std::string& log) {
    Engine::Log::Info(log);
    if (!debug) return;
    if (!consoleRoot && console) consoleRoot = console->transform()->Find("Viewport/Content");
    if (!consoleRoot || !debugText) return;
    auto* line = Engine::GameObject::Instantiate(*debugText, consoleRoot);
    if (!line) return;
    if (auto* label = line->GetComponentInChildren<Engine::Text>(true)) label->SetText(log);
    // The newest line in view.
    if (auto* scroll = console->GetComponent<Engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(0);
}

void ChatManager::SetRecordingIcon(Engine::Color color, bool active) {
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b, color.a);
    Log(std::string("SetRecordingIcon ") + text);
    if (!recording_icon) return;
    recording_icon->gameObject()->SetActive(active);
    recording_icon->color = color;
}

} // namespace Zandor::Managers
