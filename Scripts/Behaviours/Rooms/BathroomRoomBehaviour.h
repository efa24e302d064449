#pragma once
#include "Scripts/Audio/AudioData.h"

#include "engine/core/Lifetime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
class AudioClip;
class FieldVisitor;
} // namespace Engine

namespace Zandor::Behaviours {

// The bathroom visit, a short scene with no input of its own: a pet that needs the toilet
// goes behind the door, flushes, comes out and the room returns to the main room with the
// bathroom need raised; one that does not need it says so and the room returns at once.
class BathroomRoomBehaviour : public Engine::Component {
public:
    static constexpr const char* Trigger_CloseDoor = "CloseDoor";
    static constexpr const char* Trigger_OpenDoor = "OpenDoor";
    static constexpr const char* Trigger_UseBathroom = "UseBathroom";

    // The visit, step by step: each wait follows the step before it.
    static constexpr double BeforeDoorSeconds = 0.8;
    static constexpr double DoorClosingSeconds = 0.6;
    static constexpr double SittingDownSeconds = 0.6;
    static constexpr double BehindDoorSeconds = 5.4;
    static constexpr double FlushSeconds = 1;
    static constexpr double DoorOpeningSeconds = 2;
    // A pet that does not need to go takes a moment before it says so.
    static constexpr double RefuseDelay = 1;

    void OnEnable() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    Engine::Routine Initialize();
    Engine::Routine BathroomRoutine();
    void LeaveBathroom();

    Engine::Animator* door = nullptr;
    Engine::Animator* buddy = nullptr;
    // What the pet says as it goes in, and when the door opens again; short enough to end
    // before the room changes.
    std::shared_ptr<Engine::AudioClip> clipGoing;
    std::shared_ptr<Engine::AudioClip> clipBack;

private:
    // The room was left (the cancel button, a need bar, any room change): the visit stops
    // where it is, so that a visit cut short before the flush records nothing.
    bool LeftTheRoom() const;
    // The pet says a line of the visit, without waiting for it: the visit keeps its pace.
    static void Say(const std::shared_ptr<Engine::AudioClip>& clip);

    std::shared_ptr<Trevam::Audio::AudioData> audioData;
    bool firstEnable = true;
    bool left = false;
    std::string room;
    // The refusal line's completion does nothing once the bathroom is gone.
    Engine::Lifetime lifetime;
};

} // namespace Zandor::Behaviours
