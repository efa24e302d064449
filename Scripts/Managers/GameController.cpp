#include "Scripts/Managers/GameController.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Pet/PetBehaviour.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

using Zandor::Managers::GameController;
ENGINE_COMPONENT(GameController, "GameController");

namespace Zandor::Managers {

namespace {
using Trevam::Audio::AudioManager;

// A room's objects get this long after the load to settle before the loading screen lifts.
constexpr double SettleSeconds = 1;
// Songs and every line the pet says share the voice channel.
constexpr int VoiceChannel = 1;

void SetPetState(PetManager::PetState state) {
    if (auto* pets = PetManager::Instance()) pets->SetCurrentState(state);
}

void SetCancelVisible(bool visible) {
    if (auto* gui = GUIManager::Instance()) gui->ToggleCancel(visible);
}

void PetDancing(bool dancing) {
    if (auto* pet = PetBehaviour::Instance()) pet->AnimDancing(dancing);
}
} // namespace

void GameController::Fields(Engine::FieldVisitor& v) {
    v.Field("loadingScreen", loadingScreen);
    v.Field("standbyToggleTime", standbyToggleTime);
    v.Field("sleepToggleTime", sleepToggleTime);
    v.Field("sleepableStates", sleepableStates);
}

void GameController::Awake() {
    if (!instance) {
        instance = this;
        Engine::GameObject::DontDestroyOnLoad(gameObject());
    } else {
        Engine::GameObject::Destroy(gameObject());
    }

    AudioManager::Instance()->Reset();

    auto& registry = Trevam::Data::DataManager::Instance();
    registry.Register<Trevam::Items::ItemData>(Trevam::Items::ItemData::Path);
    registry.Register<Trevam::Data::KitchenData>(Trevam::Data::KitchenData::Path);
    registry.Register<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
    registry.Register<Trevam::Data::RewardData>(Trevam::Data::RewardData::Path);
    registry.Register<Trevam::Data::PetData>(Trevam::Data::PetData::Path);

    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::Start() {
    // A second controller is on its way out: the first one already runs the game.
    if (instance != this) return;

    if (auto* chat = ChatManager::Instance()) {
        startDialogue = chat->onStartDialogue.Listen([this] { OnStartDialogue(); });
        finishDialogue = chat->onFinishDialogue.Listen([this] { OnFinishDialogue(); });
    }
    ChangeRoom(RoomMain, true);
}

void GameController::OnStartDialogue() {
    if (auto* pet = PetBehaviour::Instance()) pet->StartSpeaking();
}

void GameController::OnFinishDialogue() {
    if (auto* pet = PetBehaviour::Instance()) pet->StopSpeaking();
}

void GameController::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Engine::Application::Quit();
    CheckStandbyState();
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (auto* pets = PetManager::Instance()) pets->RefreshStatus();
}

void GameController::ChangeRoom(std::string roomId, bool hasFooter) {
    if (roomId == Engine::SceneManager::GetActiveSceneName()) return;
    OnCancelActions(false);
    if (auto* gui = GUIManager::Instance()) gui->ToggleFooter(hasFooter);
    currentScene = roomId;
    StartCoroutine(DoLoadRoom(std::move(roomId)));
}

Engine::Routine GameController::DoLoadRoom(std::string roomId) {
    const int load = ++lastLoad;
    if (loadingScreen) loadingScreen->SetActive(true);
    sceneLoaded = false;
    auto operation = Engine::SceneManager::LoadSceneAsync(roomId);
    while (!operation->isDone)
        co_await Engine::NextFrame();
    co_await Engine::WaitForSeconds(SettleSeconds);
    // A room asked for since is still on its way: lifting the screen now would show it
    // half-made and let it begin before it has settled.
    if (load != lastLoad) co_return;
    // A room missing from the content leaves the child where they were; the managers that
    // ask which room is open must hear that one, not the room that never came.
    if (operation->failed) currentScene = Engine::SceneManager::GetActiveSceneName();
    sceneLoaded = true;
    if (loadingScreen) loadingScreen->SetActive(false);
}

void GameController::OnCancelActions(bool resetRoom) {
    if (auto* gui = GUIManager::Instance()) {
        gui->ClearStatus();
        gui->ToggleSpeechFeedbackVisibilty(false);
    }
    StopSong();
    if (auto* chat = ChatManager::Instance()) chat->StopChat();
    if (resetRoom) ChangeRoom(RoomMain, true);
}

void GameController::CheckStandbyState() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        conStandby = 0;
        onStandby = false;
        Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
        return;
    }
    conStandby += Engine::Time::DeltaTime();

    if (conStandby >= standbyToggleTime && !onStandby) {
        onStandby = true;
        // Asked only while the pet is free to ask: not in the middle of a chat or a dance.
        if (auto* pets = PetManager::Instance()) {
            for (auto state : sleepableStates) {
                if (state == pets->CurrentState()) {
                    Standby();
                    break;
                }
            }
        }
    }
    if (conStandby >= sleepToggleTime && onStandby) {
        OnCancelStandby();
        SleepMode();
    }
}

void GameController::Standby() {
    if (auto* chat = ChatManager::Instance()) chat->CallForStandbyCheck();
}

void GameController::OnCancelStandby() {
    Engine::Log::Info("Cancel Standby");
    conStandby = 0;
    onStandby = false;
}

void GameController::SleepMode() {
    auto audio = AudioManager::Instance()->Data();
    auto* chat = ChatManager::Instance();
    // Saying good night ends the listening for "are you still there?": the question is over,
    // and left open it would hold back the hunger reminder until someone answered it.
    if (chat) chat->standbyChecking = false;
    if (audio && chat && !audio->VOStandbySleep.empty()) {
        const auto& lines = audio->VOStandbySleep;
        const auto& line = lines[Engine::Random::Range(0, static_cast<int>(lines.size()))];
        chat->Speak(line.audio, ChatManager::DialogueType::Default);
    }
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
}

void GameController::StartSong(std::shared_ptr<Engine::AudioClip> clip) {
    if (routineSong) StopCoroutine(routineSong);
    routineSong = StartCoroutine(SongRoutine(std::move(clip)));
}

Engine::Routine GameController::SongRoutine(std::shared_ptr<Engine::AudioClip> clip) {
    co_await Engine::NextFrame();
    PetDancing(true);
    SetPetState(PetManager::PetState::Dancing);
    SetCancelVisible(true);
    AudioManager::Instance()->Play(clip, VoiceChannel);

    co_await Engine::WaitForSeconds(clip ? clip->Length() : 0);
    PetDancing(false);
    SetCancelVisible(false);
    SetPetState(PetManager::PetState::Idle);
}

void GameController::StopSong() {
    AudioManager::Instance()->Stop(VoiceChannel);
    PetDancing(false);
    SetPetState(PetManager::PetState::Idle);
    if (routineSong) StopCoroutine(routineSong);
}

} // namespace Zandor::Managers
