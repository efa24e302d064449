#pragma once
#include "engine/core/Lifetime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class Animator;
class MethodTable;
} // namespace Engine

// The pet in a room: turns speak, listen, dance, hello, cheer, surprise and boredom into the
// parameters of the pet's animator.
class PetBehaviour : public Engine::Component {
public:
    static constexpr const char* Anim_Speaking = "Speaking";
    static constexpr const char* Anim_Listening = "Listening";
    static constexpr const char* Anim_ListenNoise = "ListenNoise";
    static constexpr const char* Anim_Dancing = "Dancing";
    static constexpr const char* Anim_DanceOption = "DanceOption";
    static constexpr const char* Anim_Hello = "Hello";
    static constexpr const char* Anim_RightAnswer = "RightAnswer";
    static constexpr const char* Anim_Surprise = "Surprise";
    static constexpr const char* Anim_Bore = "Bore";

    // How long the bored animation plays before the pet says its bored line.
    static constexpr double BoreSeconds = 4;

    // The pet of the current scene, or null when the scene has none.
    static PetBehaviour* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Methods(Engine::MethodTable& m) override;

    void AnimIdle();
    void StartSpeaking();
    void StopSpeaking();
    void StartListening();
    void StopListening();
    void AnimListenNoise(bool doAnim);
    void AnimDancing(bool doEnable);
    void AnimHello();
    void AnimRightAnswer();
    void AnimSurprise();
    void AnimBore();
    void StartChat();

    // Bored animation, 4 seconds, then the bored line and a random chat.
    Engine::Routine BoreRoutine();

    Engine::Animator* anim = nullptr;
    bool boring = false;

    static inline PetBehaviour* instance = nullptr;

private:
    void SetBool(const char* parameter, bool value);
    void SetTrigger(const char* parameter);

    // The bored line finishes in the chat manager, which outlives the pet: its completion
    // must not reach a pet whose room has been left.
    Engine::Lifetime lifetime;
};
