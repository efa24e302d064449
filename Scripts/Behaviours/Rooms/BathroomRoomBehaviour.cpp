/*
 * Plays the bathroom visit as a chain of timed routines. Initialize waits for the scene to load,
 * tells the pet manager where the pet is, then either starts BathroomRoutine or has the pet
 * refuse. Both ways end in LeaveBathroom, which asks the game controller for the main room.
 * Meanwhile Update compares the current scene with the name kept in room and stops the routines
 * once they differ.
 */
#include "Scripts/Behaviours/Rooms/BathroomRoomBehaviour.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

using Zandor::Behaviours::BathroomRoomBehaviour;
ENGINE_COMPONENT(BathroomRoomBehaviour, "BathroomRoomBehaviour");

namespace Zandor::Behaviours {

using Trevam::Audio::AudioData;
using Trevam::Audio::AudioManager;
using Zandor::Managers::ChatManager;
using Zandor::Managers::GameController;
using Zandor::Managers::GUIManager;
using Zandor::Managers::PetManager;
using Zandor::Managers::RewardManager;

namespace {
constexpr int EffectsChannel = 0;

void Trigger(Engine::Animator* animator, const char* name) {
    // A missing animator skips the movement only; the waits around it still run.
    if (animator) animator->SetTrigger(name);
}
} // namespace

void BathroomRoomBehaviour::Fields(Engine::FieldVisitor& v) {
    v.Field("door", door);
    v.Field("buddy", buddy);
    v.Field("clipGoing", clipGoing);
    v.Field("clipBack", clipBack);
}

void BathroomRoomBehaviour::OnEnable() {
    // A component enabled again must not start a second visit or overwrite the remembered room.
    if (!firstEnable) return;
    firstEnable = false;
    if (auto* controller = GameController::Instance()) room = controller->CurrentScene();
    StartCoroutine(Initialize());
}

void BathroomRoomBehaviour::Update() {
    if (left || !LeftTheRoom()) return;
    left = true;
    StopAllCoroutines();
}

bool BathroomRoomBehaviour::LeftTheRoom() const {
    auto* controller = GameController::Instance();
    // Without a controller the room never counts as left, so a scene played on its own runs to its
    // end.
    return controller && controller->CurrentScene() != room;
}

Engine::Routine BathroomRoomBehaviour::Initialize() {
    // A missing controller ends the wait too, or a scene played on its own would hang here.
    co_await Engine::WaitUntil([] {
        auto* controller = GameController::Instance();
        return !controller || controller->SceneLoaded();
    });
    if (auto* gui = GUIManager::Instance()) gui->ToggleCancel(true);
    auto* pets = PetManager::Instance();
    if (pets) pets->SetCurrentState(PetManager::PetState::Bathroom);

    // Without the pet's needs (the scene played on its own) the pet simply goes.
    if (!pets || pets->CheckStatusBathroomNeed()) {
        StartCoroutine(BathroomRoutine());
        co_return;
    }
    co_await Engine::WaitForSeconds(RefuseDelay);
    auto audio = AudioManager::Instance()->Data();
    auto* chat = ChatManager::Instance();
    if (!chat) {
        LeaveBathroom();
        co_return;
    }
    // The room changes when the line reports its end, so no fixed wait has to match the clip's
    // length.
    chat->Speak(audio ? audio->VONotBathroom.audio : nullptr, ChatManager::DialogueType::Default,
                lifetime.Guard([this] { LeaveBathroom(); }));
}

Engine::Routine BathroomRoomBehaviour::BathroomRoutine() {
    AudioManager::Instance(); // builds the channels and registers the audio database on first use
    audioData = Trevam::Data::DataManager::Instance().Get<AudioData>();
    Say(clipGoing);
    co_await Engine::WaitForSeconds(BeforeDoorSeconds);

    Trigger(door, Trigger_CloseDoor);
    co_await Engine::WaitForSeconds(DoorClosingSeconds);

    Trigger(buddy, Trigger_UseBathroom);
    co_await Engine::WaitForSeconds(SittingDownSeconds);

    // The waits add up to 0.8 + 0.6 + 0.6 + 5.4 = 7.4 s before the need is raised.
    co_await Engine::WaitForSeconds(BehindDoorSeconds);

    // From here on the visit counts, even if the child leaves before the door opens.
    if (auto* pets = PetManager::Instance()) pets->UpdateStatusBathroom(RewardManager::XPType::Bathroom);
    if (audioData) AudioManager::Instance()->Play(audioData->SFXToiletFlush.audio, EffectsChannel);
    co_await Engine::WaitForSeconds(FlushSeconds);

    Trigger(door, Trigger_OpenDoor);
    Say(clipBack);
    // The door opens at 8.4 s and the room changes at 10.4 s. Say does not wait, so clipBack has
    // just these 2 s to be heard.
    co_await Engine::WaitForSeconds(DoorOpeningSeconds);

    LeaveBathroom();
}

void BathroomRoomBehaviour::Say(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip) return;
    // No completion is passed, because the visit moves on by its own waits.
    if (auto* chat = ChatManager::Instance()) chat->Speak(clip, ChatManager::DialogueType::Default, nullptr);
}

void BathroomRoomBehaviour::LeaveBathroom() {
    if (auto* controller = GameController::Instance())
        controller->ChangeRoom(GameController::RoomMain, true);
    else
        Engine::Log::Info("Bathroom: done, and no game controller to go back to the main room with");
}

} // namespace Zandor::Behaviours
