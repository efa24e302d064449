/*
 * Lets a tester step the shared level up or down. A click clamps the new number, writes it as the
 * saved level of all five minigames and reloads the active scene, whose new panel then shows it.
 * The static currentLevel carries the number across that reload. The availability switch must be
 * set before the panel wakes, because Awake and Start each read it just once.
 */
#include "Scripts/LevelDebugTool.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <string>

using Zandor::DebugTool::LevelDebugTool;
ENGINE_COMPONENT(LevelDebugTool, "LevelDebugTool");

namespace Zandor::DebugTool {

namespace {
bool available = false;

// A restart of the application starts the shared level at 1 again, as a new process would.
void ForgetLevelOnRestart() {
    // Each scene load wakes a new panel, but the static handler must be added just once.
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Engine::World::Cleared += [] { LevelDebugTool::currentLevel = 1; };
}
} // namespace

void LevelDebugTool::SetAvailable(bool value) {
    available = value;
}
bool LevelDebugTool::IsAvailable() {
    return available;
}

void LevelDebugTool::Fields(Engine::FieldVisitor& v) {
    v.Field("txtLevel", txtLevel);
    v.Field("maxLevel", maxLevel);
    v.Field("objPanel", objPanel);
    v.Field("btnLess", btnLess);
    v.Field("btnPlus", btnPlus);
}

void LevelDebugTool::Methods(Engine::MethodTable& m) {
    m.Method("OnClickLess", [this] { OnClickLess(); });
    m.Method("OnClickPlus", [this] { OnClickPlus(); });
}

void LevelDebugTool::Awake() {
    ForgetLevelOnRestart();
    if (btnLess) btnLess->onClick += [this] { OnClickLess(); };
    if (btnPlus) btnPlus->onClick += [this] { OnClickPlus(); };
    if (objPanel && available) objPanel->SetActive(true);
}

void LevelDebugTool::Start() {
    if (available && txtLevel) txtLevel->SetText(std::to_string(currentLevel));
}

void LevelDebugTool::OnClickLess() {
    SetLevelAndRestart(currentLevel - 1);
}
void LevelDebugTool::OnClickPlus() {
    SetLevelAndRestart(currentLevel + 1);
}

void LevelDebugTool::SetLevelAndRestart(int level) {
    // With maxLevel 10, a step down from 1 stays at 1 and a step up from 10 stays at 10. The inner
    // max keeps the upper bound from falling below the lower one, which clamp does not allow.
    currentLevel = std::clamp(level, 1, std::max(maxLevel, 1));
    for (const char* key :
         {PlayerPrefsConstants::MaxLevelMinigameCups, PlayerPrefsConstants::MaxLevelMinigameFind,
          PlayerPrefsConstants::MaxLevelMinigameMemory, PlayerPrefsConstants::MaxLevelMinigameBingo,
          PlayerPrefsConstants::MaxLevelMinigameMatch})
        PrefsStore::WriteInt(key, currentLevel);
    // Loaded last, so the scene starts with the levels already written.
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveSceneName());
}

} // namespace Zandor::DebugTool
