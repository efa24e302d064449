// The chat manager's diagnostics: the engine log, the on-screen debug console and the
// recording icon whose colour tells the listening state.
#include "Scripts/Managers/ChatManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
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
    LayOutConsole();
    // The newest line in view.
    if (auto* scroll = console->GetComponent<Engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(0);
}

// Lines stack downwards from the top of the content area, the newest last. Only as many as
// the view can show are kept: the console is for reading what just happened, and a long
// session would otherwise pile up thousands of objects.
void ChatManager::LayOutConsole() {
    if (consoleRoot->childCount() == 0) return;
    const float lineHeight = std::max(1.0f, consoleRoot->GetChild(0)->sizeDelta.y);
    const auto* viewport = consoleRoot->parent();
    const float viewHeight = viewport ? viewport->sizeDelta.y : consoleRoot->sizeDelta.y;
    const int capacity = std::max(1, static_cast<int>(viewHeight / lineHeight));
    while (consoleRoot->childCount() > capacity) {
        auto* oldest = consoleRoot->GetChild(0)->gameObject();
        oldest->transform()->SetParent(nullptr);
        Engine::GameObject::Destroy(oldest);
    }
    const int count = consoleRoot->childCount();
    consoleRoot->sizeDelta.y = lineHeight * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        auto* line = consoleRoot->GetChild(i);
        line->localPosition = {line->localPosition.x, -lineHeight * (static_cast<float>(i) + 0.5f), 0};
    }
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
