#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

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

    // The pet of the current scene, or null when the scene has none.
    static PetBehaviour* Instance() { return instance; }

    void Awake() override;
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
};
