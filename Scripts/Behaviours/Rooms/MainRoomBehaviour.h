#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <memory>

namespace Engine {
class Animator;
class FieldVisitor;
} // namespace Engine

namespace Zandor::Behaviours {

// The main room: settles what the child earned elsewhere when it opens, and is the stage of
// the spoken chat games (objects shown, in colour or as a silhouette, in the speech balloon).
class MainRoomBehaviour : public Engine::Component {
public:
    static MainRoomBehaviour* Instance() { return instance; }

    void Awake() override;
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

    void ShowcaseObj(std::shared_ptr<Engine::Template> obj, bool isShadow = false);
    void HideShowcaseObj();
    void RevealAndHide();
    void ReactToObjMinigame(std::shared_ptr<Engine::Template> obj);
    void ShowBalloon();
    void HideBaloon();

    // Applies the pending need gains and checks the daily quest, 1.2 s after the room opens.
    Engine::Routine Init();
    Engine::Routine RoutineRevealAndHide();
    Engine::Routine ReactRoutine(std::shared_ptr<Engine::Template> obj);
    // The pet's greeting and an intro chat once the room has loaded; nothing starts it yet.
    Engine::Routine IntroChat();

    Engine::Transform* parentGuessObj = nullptr;
    Engine::Animator* baloonAnim = nullptr;
    Engine::GameObject* currentShowcaseObj = nullptr;

    static inline MainRoomBehaviour* instance = nullptr;
    static inline bool initialized = false;
};

} // namespace Zandor::Behaviours
