#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
class FieldVisitor;
class GameObject;
} // namespace Engine

namespace Zandor::Behaviours {

// The main room: settles what the child earned elsewhere when it opens, greets the child on
// the first visit of a run, and is the stage of the spoken chat games (objects shown, in
// colour or as a silhouette, in the speech balloon).
class MainRoomBehaviour : public Engine::Component {
public:
    static constexpr double InitDelay = 1.2;
    static constexpr double ShowSeconds = 3;
    static constexpr double HelloSeconds = 1.8;
    static constexpr const char* Trigger_Show = "Show";
    static constexpr const char* Trigger_Hide = "Hide";

    static MainRoomBehaviour* Instance() { return instance; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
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
    // The pet's greeting and an intro chat once the room has loaded, unless the child has
    // started something else by then.
    Engine::Routine IntroChat();
    // Notes that the pet took up something other than idling since the room opened.
    Engine::Routine WatchForOtherStarts();

    Engine::Transform* parentGuessObj = nullptr;
    Engine::Animator* baloonAnim = nullptr;
    Engine::GameObject* currentShowcaseObj = nullptr;
    // Whether the room greets the child with the intro chat on its first visit of a run.
    bool greetOnFirstVisit = true;
    // The tree the pet introduces itself with to a child who has never played (nothing is
    // saved yet); the other intro chats greet a child it knows.
    std::string treeFirstMeeting;

    static inline MainRoomBehaviour* instance = nullptr;
    // The child has been greeted in this run of the application.
    static inline bool initialized = false;

private:
    // A copy of a showcase template in the balloon, at its centre and at its own size.
    Engine::GameObject* PlaceInBalloon(const std::shared_ptr<Engine::Template>& obj);
    // Paints the first picture of the object (its own or a child's) in one colour.
    static void Paint(Engine::GameObject* object, bool shadow);

    // A chat, a chat game or a song was started since the room opened: the greeting
    // would cut it off, so it stays unsaid.
    bool SomethingElseStarted() const;

    bool firstEnable = true;
    // Nothing was saved when the room first opened in this run.
    bool firstMeeting = false;
    bool otherStarted = false;
};

} // namespace Zandor::Behaviours
