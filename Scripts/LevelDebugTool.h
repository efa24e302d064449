#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class FieldVisitor;
class MethodTable;
class Text;
} // namespace Engine

namespace Zandor::DebugTool {

// A tester's panel in the minigame scenes: minus and plus set the next level of all five
// games at once and restart the current one on it. Children never see it: the panel stays
// hidden unless the host was started for debugging.
class LevelDebugTool : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    void OnClickLess();
    void OnClickPlus();

    // The host's debugging switch; off unless the host turns it on.
    static void SetAvailable(bool available);
    static bool IsAvailable();

    Engine::Text* txtLevel = nullptr;
    int maxLevel = 10;
    // The panel itself (the number and the buttons), shown only while debugging.
    Engine::GameObject* objPanel = nullptr;
    // Its minus and plus buttons, for a panel that cannot bind them itself (a template's
    // bindings can only reach down from where they are written).
    Engine::Button* btnLess = nullptr;
    Engine::Button* btnPlus = nullptr;

    // One level for the whole run, shared with the games, which move it on after a win.
    static inline int currentLevel = 1;

private:
    void SetLevelAndRestart(int level);
};

} // namespace Zandor::DebugTool
