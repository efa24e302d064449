#pragma once
#include "Scripts/Managers/PetManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Zandor::Managers {

// The spine of the application: registers the content, loads rooms and minigames behind the
// loading screen, cancels what is going on, watches for inactivity, plays songs, quits on the
// back key.
class GameController : public Engine::Component {
public:
    static constexpr const char* RoomAR = "RoomAR";
    static constexpr const char* RoomMain = "RoomMain";
    static constexpr const char* RoomKitchen = "RoomKitchen";
    static constexpr const char* RoomBathroom = "RoomBathroom";
    static constexpr const char* GameBingo = "Bingo";
    static constexpr const char* GameMatch = "Match";
    static constexpr const char* GameMemory = "Memory";
    static constexpr const char* GameFind = "Find";
    static constexpr const char* GameCups = "Cups";

    static GameController* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Fields(Engine::FieldVisitor& v) override;

    void ChangeRoom(std::string roomId, bool hasFooter = true);
    const std::string& CurrentScene() const { return currentScene; }
    // The main room is the one asked for last: gains and the daily quest are settled there.
    bool InMainRoom() const { return currentScene == RoomMain; }
    bool SceneLoaded() const { return sceneLoaded; }
    void SetSceneLoaded(bool value) { sceneLoaded = value; }

    void OnCancelActions(bool resetRoom = true);

    void CheckStandbyState();
    void Standby();
    void SleepMode();
    void OnCancelStandby();

    void StartSong(std::shared_ptr<Engine::AudioClip> clip);
    void StopSong();
    // A song has been started and has neither ended nor been stopped.
    bool SongPlaying() const { return routineSong && !routineSong.IsDone(); }

    void OnStartDialogue();
    void OnFinishDialogue();

    Engine::Routine DoLoadRoom(std::string roomId);
    Engine::Routine SongRoutine(std::shared_ptr<Engine::AudioClip> clip);

    Engine::GameObject* loadingScreen = nullptr;
    bool onStandby = false;
    float conStandby = 0;
    float standbyToggleTime = 180;
    float sleepToggleTime = 300;
    std::vector<PetManager::PetState> sleepableStates{
        PetManager::PetState::Idle, PetManager::PetState::Eating, PetManager::PetState::Bathroom,
        PetManager::PetState::Playing};
    // Backs the SceneLoaded property.
    bool sceneLoaded = false;
    std::string currentScene;
    Engine::Coroutine routineSong;

    static inline GameController* instance = nullptr;

private:
    // The chat manager's dialogue events, left when the controller goes.
    Engine::Subscription startDialogue, finishDialogue;
    // Numbers the room loads, so that only the latest one settles the loading screen.
    int lastLoad = 0;
};

} // namespace Zandor::Managers
