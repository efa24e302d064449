/*
 * Holds what the minigames share: the saved level, the item pool, the board, the spoken calls and
 * the end of a level. A subclass sets PrefsKey in Awake, then calls this Start, which loads the
 * content and the level number, and then builds its board with InstantiateBoard, InitPool and
 * GetRandomItem. It keeps itemAmount up to date and starts GameOver, which reads that amount to
 * tell a win from a loss. The flag leaving is shared by the Back action and GameOver, so that a
 * scene being left is not reloaded.
 */
#include "Scripts/MiniGames/MinigameManager.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/UI/LevelLabel.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/LevelDebugTool.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>

namespace Zandor::Managers {

namespace {
using Trevam::Audio::AudioManager;
using Trevam::Data::DataManager;
using Trevam::Data::GameData;

// Where a level that names no board of its own finds one: named after the level's id.
constexpr const char* BoardFolder = "Templates/Minigames/Boards/";

// A restart of the application starts the count of won levels afresh, as a new process would.
void ForgetStackedLevelsOnRestart(int& stacked) {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    // The handler holds a reference, so the counter has to outlive any single manager. The static
    // flag keeps later scenes from subscribing again.
    Engine::World::Cleared += [&stacked] { stacked = 0; };
}
} // namespace

void MinigameManager::Fields(Engine::FieldVisitor& v) {
    v.Field("parentItems", parentItems);
    v.Field("labelLevel", labelLevel);
    v.Field("objFeedbackRight", objFeedbackRight);
    v.Field("objFeedbackWrong", objFeedbackWrong);
    v.Field("endingScreen", endingScreen);
    v.Field("delayToStart", delayToStart);
    v.Field("delayToChangeLevel", delayToChangeLevel);
}

void MinigameManager::Methods(Engine::MethodTable& m) {
    m.Method("OnClickBack", [this] { OnClickBack(); });
}

void MinigameManager::Awake() {
    ForgetStackedLevelsOnRestart(stackedLevels);
    AudioManager::Instance()->Reset();
}

void MinigameManager::Start() {
    if (auto* pets = PetManager::Instance()) pets->SetCurrentState(PetManager::PetState::Playing);

    auto& registry = DataManager::Instance();
    if (!registry.IsRegistered<GameData>()) registry.Register<GameData>(GameData::Path);
    gameDB = registry.Get<GameData>();

    if (auto audio = registry.Get<Trevam::Audio::AudioData>()) {
        clipRight = audio->SFXCorrect.audio;
        clipWin = audio->VOGoodJob.audio;
        clipWrong = audio->VOTryAgain.audio;
    }

    // A saved level below 0 is damage, not progress: it plays as 0 does, and a win makes it 1.
    currentLevel = std::max(PrefsStore::ReadInt(PrefsKey, 1), 0);
    if (labelLevel) labelLevel->SetLevel(currentLevel);
}

void MinigameManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnClickBack();
}

void MinigameManager::OnClickBack() {
    // A second press, or a press after GameOver has begun to change the room, does nothing.
    if (leaving) return;
    leaving = true;
    ReportLevels();
    if (auto* controller = GameController::Instance()) controller->ChangeRoom(GameController::RoomMain, true);
}

void MinigameManager::ReportLevels() {
    // Without the pet the count waits for a visit that has one.
    auto* pets = PetManager::Instance();
    if (!pets) return;
    pets->UpdateStatusFun(RewardManager::XPType::MinigameLevel, stackedLevels);
    // Reset once reported, so that the same wins are not counted again on the next report.
    stackedLevels = 0;
}

void MinigameManager::InitPool(const std::vector<std::string>& themes) {
    // The old pool is dropped before the list it was built from is changed. An unknown theme adds
    // nothing, and without gameDB the new pool is built from an empty list.
    itemPool.reset();
    poolContent.clear();
    if (gameDB) {
        for (const auto& id : themes)
            if (auto theme = gameDB->GetThemeById(id))
                poolContent.insert(poolContent.end(), theme->items.begin(), theme->items.end());
    }
    itemPool.emplace(poolContent);
}

std::shared_ptr<Zandor::Data::Item> MinigameManager::GetRandomItem() {
    if (!itemPool) return nullptr;
    auto item = itemPool->GetRandom();
    // A copy, because GiveDistinctColor writes a colour into the item: the shared content, and
    // another copy of the same item on the board, must not change with it.
    return item ? item->Clone() : nullptr;
}

void MinigameManager::SpawnFeedback(const std::shared_ptr<Engine::Template>& feedback,
                                    Engine::Transform* parent) {
    if (!feedback) return;
    auto* spawned = Engine::GameObject::Instantiate(*feedback, parent);
    if (!spawned) return;
    // Set after creation, so the mark gets unit scale and no turn whatever its template holds.
    spawned->transform()->localScale = Engine::Vector3::One();
    spawned->transform()->SetRotation(0);
}

Engine::Routine MinigameManager::GameOver() {
    playing = false;
    co_await Engine::WaitForSeconds(0.5);
    auto* audio = AudioManager::Instance();

    // Anything left on the board means the level was lost. Reaching GameOver with itemAmount at 0
    // or below is the win.
    if (itemAmount > 0) {
        audio->Play(clipWrong, VoiceChannel);
        co_await Engine::WaitForSeconds(delayToChangeLevel);
        // The saved level is unchanged: the same level again, on a new board.
        if (!leaving) ReloadScene();
        co_return;
    }

    audio->Play(clipWin, VoiceChannel);
    ++stackedLevels;
    // With maxLevels at 10, a win on level 9 saves 10 and reloads, while a win on level 10 falls
    // through to the ending and saves 1. The save comes before the wait, so leaving during the
    // pause keeps the progress.
    if (currentLevel < maxLevels) {
        ++currentLevel;
        PrefsStore::WriteInt(PrefsKey, currentLevel);
        Zandor::DebugTool::LevelDebugTool::currentLevel = currentLevel;
        co_await Engine::WaitForSeconds(delayToChangeLevel);
        if (!leaving) ReloadScene();
        co_return;
    }

    // The last level (or a saved level past the end of the table): the whole game is done.
    if (endingScreen) endingScreen->SetActive(true);
    // Reported here because this path changes the room itself and does not go through OnClickBack.
    ReportLevels();
    currentLevel = 1;
    PrefsStore::WriteInt(PrefsKey, 1);
    co_await Engine::WaitForSeconds(3);
    // The child may have pressed Back during the wait, in which case the room change is already
    // under way.
    if (leaving) co_return;
    if (auto* controller = GameController::Instance()) {
        leaving = true;
        controller->ChangeRoom(GameController::RoomMain, true);
    }
}

void MinigameManager::ReloadScene() {
    // Straight to the engine: the next level is the same scene, with no loading screen.
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveSceneName());
}

std::vector<std::string> MinigameManager::ThemeList(Zandor::Data::Level& level) {
    // A combination level mixes the items of all its themes; otherwise one theme is drawn per
    // call, so replaying a level may show other items.
    if (level.hasThemeCombination) return level.themes;
    return {level.GetRandomThemeId()};
}

void MinigameManager::GiveDistinctColor(Zandor::Data::Item& item, GivenColors& given) {
    if (!gameDB) return;
    // Colours are tracked per item id: two different items may share a colour, while copies of one
    // item should differ.
    auto& used = given[item.id];
    // With 3 colours there are at most 6 draws. If each one repeats a used colour, as a fourth
    // copy of an item would find, the item keeps the last colour drawn.
    const int attempts = 2 * gameDB->ColorAmount();
    for (int i = 0; i < attempts; ++i) {
        item.Variation = gameDB->GetRandomColorVariation();
        if (!item.Variation) return;
        if (std::find(used.begin(), used.end(), item.Variation->id) == used.end()) {
            used.push_back(item.Variation->id);
            return;
        }
    }
}

Engine::Routine MinigameManager::CallItem(std::shared_ptr<Zandor::Data::Item> item) {
    if (!item) co_return;
    auto* audio = AudioManager::Instance();
    if (item->Variation) {
        audio->Play(item->Variation->audio, VoiceChannel);
        // The colour's word must end before the item's starts, as both play on the voice channel.
        // The item's own clip is not waited for.
        co_await Engine::WaitForSeconds(LengthOf(item->Variation->audio));
    }
    audio->Play(item->audio, VoiceChannel);
}

Engine::GameObject* MinigameManager::InstantiateBoard(const Zandor::Data::Level& level) {
    // The level's own prefabPack comes first. Only without one is a path built from the id, and it
    // is loaded only if IsSafePath accepts it.
    auto board = level.prefabPack;
    if (!board && Engine::Resources::IsSafePath(BoardFolder + level.id))
        board = Engine::Resources::Load<Engine::Template>(BoardFolder + level.id);
    if (!board) {
        Engine::Log::Warning("The level \"" + level.id + "\" has no board: no prefabPack and no \"" +
                             BoardFolder + level.id + "\"");
        return nullptr;
    }
    return Engine::GameObject::Instantiate(*board, parentItems);
}

float MinigameManager::LengthOf(const std::shared_ptr<Engine::AudioClip>& clip) {
    // A missing clip counts as 0 seconds, so a wait built on it shrinks to the pause added by the
    // caller.
    return clip ? clip->Length() : 0.0f;
}

} // namespace Zandor::Managers
