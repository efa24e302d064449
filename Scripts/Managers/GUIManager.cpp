/*
 * Turns taps on the need bars, their menus and the game buttons into sounds, room changes and
 * chats, and flies stars that bring experience to the level bar. A bar tap clears the old
 * selection, asks the game controller for a room and then selects again; that order matters
 * because a room change clears the selection itself. Stars share a running sum and a count: an
 * amount is held back when its star is announced and released when it lands, and the displayed
 * level is the saved total less that sum. Most references are tested for null, so a HUD with
 * pieces left unset still runs.
 */
#include "Scripts/Managers/GUIManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/UI/LevelBar.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/RewardManager.h"

#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/physics/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

using Zandor::Managers::GUIManager;
ENGINE_COMPONENT(GUIManager, "GUIManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;
using Zandor::UI::Elements::LevelBar;
using Zandor::UI::Elements::TrophyElement;

// The selection pointers and the trophies vector are public too, but stay off this list because
// the code fills them at run time.
void GUIManager::Fields(Engine::FieldVisitor& v) {
    v.Field("objFooter", objFooter);
    v.Field("objLevelInfo", objLevelInfo);
    v.Field("btnOptions", btnOptions);
    v.Field("btnCancel", btnCancel);
    v.Field("barSocial", barSocial);
    v.Field("barHunger", barHunger);
    v.Field("barBathroom", barBathroom);
    v.Field("barFun", barFun);
    v.Field("objOptionsSocial", objOptionsSocial);
    v.Field("objOptionsFun", objOptionsFun);
    v.Field("objMicSpeech", objMicSpeech);
    v.Field("txtSpeechFeedback", txtSpeechFeedback);
    v.Field("frameSpeechFeedback", frameSpeechFeedback);
    v.Field("animScore", animScore);
    v.Field("dailyQuest", dailyQuest);
    v.Field("cameraFx", cameraFx);
    v.Field("prefabScoreFx", prefabScoreFx);
    v.Field("parentScoreFx", parentScoreFx);
    v.Field("objDebugSpeech", objDebugSpeech);
    v.Field("txtDebug", txtDebug);
    v.Field("prefabTrophy", prefabTrophy);
    v.Field("parentTrophies", parentTrophies);
    v.Field("trophySpacing", trophySpacing);
    v.Field("clipNameGuess", clipNameGuess);
    v.Field("clipNameQuiz", clipNameQuiz);
    v.Field("clipNameBingo", clipNameBingo);
    v.Field("clipNameShadow", clipNameShadow);
    v.Field("clipNameMemory", clipNameMemory);
    v.Field("clipNameFind", clipNameFind);
    v.Field("clipNameCups", clipNameCups);
}

// OnClickStatus needs a status argument and is not in this table: OnEnable hands it to the bars as
// a callback. The lambdas hold this, so an entry may be called only while the component lives.
void GUIManager::Methods(Engine::MethodTable& m) {
    m.Method("OnClickCancel", [this] { OnClickCancel(); });
    m.Method("OnClickMiniGameGuess", [this] { OnClickMiniGameGuess(); });
    m.Method("OnClickMiniGameQuiz", [this] { OnClickMiniGameQuiz(); });
    m.Method("OnClickMiniGameBingo", [this] { OnClickMiniGameBingo(); });
    m.Method("OnClickMiniGameShadow", [this] { OnClickMiniGameShadow(); });
    m.Method("OnClickMiniGameMemory", [this] { OnClickMiniGameMemory(); });
    m.Method("OnClickMiniGameFind", [this] { OnClickMiniGameFind(); });
    m.Method("OnClickMiniGameCups", [this] { OnClickMiniGameCups(); });
    // A button binds a method without arguments, so each menu entry names its option id:
    // "OnClickSocialOption(2)".
    for (int id = 0; id <= 5; ++id)
        m.Method("OnClickSocialOption(" + std::to_string(id) + ")", [this, id] { OnClickSocialOption(id); });
}

// Rooms are loaded as scenes, so the HUD must outlive a scene load. The latest HUD to wake becomes
// the instance, even when another was there before.
void GUIManager::Awake() {
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = this;
    if (Engine::Application::IsEditor() && objDebugSpeech) objDebugSpeech->SetActive(true);
}

void GUIManager::OnEnable() {
    // Enabling can happen repeatedly, but the bars get their click callback only the first time.
    if (!firstEnable) return;
    firstEnable = false;
    for (StatusBar* bar : {barSocial, barHunger, barBathroom, barFun})
        if (bar) bar->Init([this](StatusBar::Status type) { OnClickStatus(type); });
}

void GUIManager::OnDestroy() {
    // The test matters when a newer HUD has already taken over: destroying the older one must not
    // clear the pointer to the newer.
    if (instance == this) instance = nullptr;
}

// The result can be null even for a valid need, when that bar was not set, so callers have to test
// it.
StatusBar* GUIManager::StatusBarOf(StatusBar::Status need) const {
    switch (need) {
    case StatusBar::Status::Social: return barSocial;
    case StatusBar::Status::Hunger: return barHunger;
    case StatusBar::Status::Bathroom: return barBathroom;
    case StatusBar::Status::Fun: return barFun;
    }
    return nullptr;
}

// One null test by the caller covers both a missing HUD and a missing bar.
StatusBar* GUIManager::BarOf(StatusBar::Status need) {
    return instance ? instance->StatusBarOf(need) : nullptr;
}

// Sounds and rooms.

void GUIManager::PlayEffect(const Trevam::Audio::GameAudioClip& clip) const {
    // Effects use channel 0 and speech and songs use channel 1, so stopping the voice channel on a
    // room change does not stop a click that has just begun.
    AudioManager::Instance()->Play(clip.audio, 0);
}

void GUIManager::PlayClick() const {
    if (auto data = AudioManager::Instance()->Data()) PlayEffect(data->SFXClick);
}

// The controller returns at once if the room is already the active scene. Otherwise it first
// cancels what is going on: it clears the bar selection, hides the speech feedback, and stops the
// song and the chat. Anything to be selected or said in the new room must therefore come after
// this call.
void GUIManager::ChangeRoom(const char* roomId, bool hasFooter) const {
    if (auto* controller = GameController::Instance())
        controller->ChangeRoom(roomId, hasFooter);
    else
        Engine::Log::Warning(std::string("GUIManager: no game controller to open \"") + roomId + "\"");
}

// Footer, cancel button and speech feedback.

void GUIManager::ToggleSpeechFeedbackVisibilty(bool doShow) {
    if (frameSpeechFeedback) frameSpeechFeedback->SetActive(doShow);
    if (txtSpeechFeedback) txtSpeechFeedback->SetText("");
}

void GUIManager::UpdateSpeechFeedback(const std::string& text) {
    if (txtSpeechFeedback) txtSpeechFeedback->SetText(text);
}

void GUIManager::ToggleCancel(bool doEnable) {
    if (btnCancel) btnCancel->SetActive(doEnable);
}

// Both objects stay active and are only moved. The positions are local, so zero puts each back at
// its parent's origin.
void GUIManager::ToggleFooter(bool doEnable) {
    if (objFooter) objFooter->transform()->localPosition = doEnable ? Engine::Vector3::Zero() : FooterHidden;
    if (objLevelInfo)
        objLevelInfo->transform()->localPosition = doEnable ? Engine::Vector3::Zero() : LevelInfoHidden;
}

// Need bars and their menus.

void GUIManager::ClearStatus() {
    // A room change calls this again through the controller, often just after a tap has done so.
    // With the pointers already null, the second call does nothing.
    if (selectedStatus) {
        selectedStatus->ToggleSelectedState(false);
        if (selectedObjOptions) selectedObjOptions->SetActive(false);
    }
    selectedStatus = nullptr;
    selectedObjOptions = nullptr;
}

// Expects the previous selection to have been cleared, since it overwrites both pointers without
// closing an open menu. Lighting the bar is left to OnClickStatus.
void GUIManager::Select(StatusBar* bar, Engine::GameObject* options) {
    if (options) options->SetActive(true);
    selectedObjOptions = options;
    selectedStatus = bar;
}

void GUIManager::OnClickStatus(StatusBar::Status type) {
    PlayClick();
    // Read before ClearStatus empties it, or a second tap could not be told from a first one.
    StatusBar* before = selectedStatus;
    ClearStatus();
    switch (type) {
    case StatusBar::Status::Social:
        if (before == barSocial) break; // a second tap closes the menu
        ChangeRoom(GameController::RoomMain, true);
        Select(barSocial, objOptionsSocial);
        break;
    case StatusBar::Status::Hunger:
        // There is no menu to close here, so a second tap selects the bar again, and the room
        // change does nothing if the kitchen is already open.
        ChangeRoom(GameController::RoomKitchen, true);
        Select(barHunger, nullptr);
        break;
    case StatusBar::Status::Bathroom:
        ChangeRoom(GameController::RoomBathroom, true);
        Select(barBathroom, nullptr);
        break;
    case StatusBar::Status::Fun:
        if (before == barFun) break;
        ChangeRoom(GameController::RoomMain, true);
        Select(barFun, objOptionsFun);
        break;
    }
    // After a second tap on Social or Fun nothing is selected, so the bar stays unlit.
    if (selectedStatus) selectedStatus->ToggleSelectedState(true);
}

void GUIManager::OnClickCancel() {
    PlayClick();
    // Passing true also leads back to the main room, after the selection, song and chat have been
    // cleared.
    if (auto* controller = GameController::Instance()) controller->OnCancelActions(true);
}

void GUIManager::OnClickSocialOption(int optionId) {
    PlayClick();
    // Comes before the range check, so the menu closes for every id, 0 included.
    ClearStatus();
    // Option ids 1 to 5 are the chat topics from music to animals; the intro chat (0) is the
    // pet's own greeting and never starts from the menu.
    if (optionId < static_cast<int>(ChatManager::TreeTypes::ChatMusic) ||
        optionId > static_cast<int>(ChatManager::TreeTypes::ChatAnimals))
        return;
    if (auto* chat = ChatManager::Instance())
        chat->StartRandomTree(static_cast<ChatManager::TreeTypes>(optionId));
}

void GUIManager::OnClickMiniGameGuess() {
    PlayClick();
    StartSpokenGame(clipNameGuess, &ChatManager::StartMinigameGuess);
}

void GUIManager::OnClickMiniGameQuiz() {
    PlayClick();
    StartSpokenGame(clipNameQuiz, &ChatManager::StartMinigameQuiz);
}

void GUIManager::OnClickMiniGameBingo() {
    PlayClick();
    StartTouchGame(GameController::GameBingo, clipNameBingo);
}

void GUIManager::OnClickMiniGameShadow() {
    PlayClick();
    StartTouchGame(GameController::GameMatch, clipNameShadow);
}

void GUIManager::OnClickMiniGameMemory() {
    PlayClick();
    StartTouchGame(GameController::GameMemory, clipNameMemory);
}

void GUIManager::OnClickMiniGameFind() {
    PlayClick();
    StartTouchGame(GameController::GameFind, clipNameFind);
}

void GUIManager::OnClickMiniGameCups() {
    PlayClick();
    StartTouchGame(GameController::GameCups, clipNameCups);
}

void GUIManager::StartTouchGame(const char* roomId, const std::shared_ptr<Engine::AudioClip>& name) const {
    // The room change silences whatever the pet was saying, so the name comes after it.
    ChangeRoom(roomId, false);
    if (auto* chat = ChatManager::Instance(); chat && name)
        chat->Speak(name, ChatManager::DialogueType::Default);
}

// Without a name clip the game starts at once. The start argument is a member pointer, which lets
// the guessing game and the quiz share this path.
void GUIManager::StartSpokenGame(const std::shared_ptr<Engine::AudioClip>& name,
                                 void (ChatManager::*start)()) const {
    auto* chat = ChatManager::Instance();
    if (!chat) return;
    if (!name) {
        (chat->*start)();
        return;
    }
    // Whatever the pet was saying stops for the name. Anything started meanwhile stops the
    // chat, and with it the name and the game that was to follow.
    chat->StopChat();
    // The callback runs later, so it looks the chat manager up again instead of keeping a pointer
    // that may be gone by then. It captures only start and does not depend on this HUD.
    chat->Speak(name, ChatManager::DialogueType::Default, [start] {
        if (auto* chat = ChatManager::Instance()) (chat->*start)();
    });
}

void GUIManager::OnSubmitDebugSpeech(const std::string& result) {
    // Typed words go where the recogniser's words go, so that they are heard only while the
    // pet listens, as spoken ones are.
    if (auto* scripted = dynamic_cast<ScriptedSpeechBackend*>(&SpeechService::Instance())) {
        scripted->InjectFinalResult(result);
        return;
    }
    // Reached when the running speech service is another backend, for which the cast gives null.
    if (auto* chat = ChatManager::Instance()) chat->OnFinalResult(result);
}

// Score effects, the daily quest and the trophy row.

Engine::Vector3 GUIManager::FxPoint(Engine::Vector3 hudPosition) const {
    // Without an effects camera the HUD position is used unchanged. Otherwise it becomes a screen
    // pixel, and the point FxDepth along the ray through that pixel is where the star is drawn.
    if (!cameraFx) return hudPosition;
    auto pixels = Engine::Screen::LogicalToPixels(hudPosition.XY());
    return cameraFx->ScreenPointToRay(pixels).GetPoint(FxDepth);
}

Engine::Vector3 GUIManager::LevelPosition() const {
    if (auto* bar = LevelBar::Instance()) return bar->Position();
    if (objLevelInfo) return objLevelInfo->transform()->position();
    return transform()->position();
}

// A completed need shows a star on its bar and plays the daily reward sound; otherwise the
// level-up sound plays. Missing audio data only silences this, and the experience still flies.
void GUIManager::SpawnFxStatus(bool completed, StatusBar* status, float levelAmount) {
    auto data = AudioManager::Instance()->Data();
    if (completed) {
        if (status) status->ShowStar();
        if (data) PlayEffect(data->SFXDailyReward);
    } else if (data) {
        PlayEffect(data->SFXLevelUp);
    }
    if (status) status->Animate(StatusBar::Anim_PulseGreen);
    // Without its bar the award still lands, so that no experience is lost.
    auto from = status ? status->transform()->position() : LevelPosition();
    StartCoroutine(SpawnScoreFX(from, LevelPosition(), levelAmount));
}

void GUIManager::SpawnFxTrophy(Engine::Vector3 origin, int indexTarget) {
    // An entry inside the range can still be null, because SetupTrophies keeps the slot of a
    // trophy it could not build.
    if (indexTarget < 0 || indexTarget >= static_cast<int>(trophies.size()) || !trophies[indexTarget]) {
        Engine::Log::Warning("GUIManager: no trophy " + std::to_string(indexTarget) + " in the trophy row");
        return;
    }
    // No amount is passed, so this star is for show and leaves the displayed level alone.
    StartCoroutine(SpawnScoreFX(origin, trophies[indexTarget]->transform()->position()));
}

void GUIManager::ShowDailyQuest(float xpBonus) {
    StartCoroutine(DoShowDailyQuest(xpBonus));
}

// The bars' stars land at 1.5 seconds, the popup opens at 1.6, the bonus star leaves at 4.6 and
// lands at 6.1. Until then the level is shown without the bonus.
Engine::Routine GUIManager::DoShowDailyQuest(float xpBonus) {
    // The bonus is in the total already and is shown when its star lands, at the end.
    HoldLevel(xpBonus);
    auto questPosition = dailyQuest ? dailyQuest->transform()->position() : LevelPosition();
    for (StatusBar* bar : {barSocial, barHunger, barBathroom, barFun}) {
        if (!bar) continue;
        bar->Animate(StatusBar::Anim_PulseGreen);
        StartCoroutine(SpawnScoreFX(bar->transform()->position(), questPosition));
    }
    if (auto data = AudioManager::Instance()->Data()) PlayEffect(data->SFXDailyQuest);
    co_await Engine::WaitForSeconds(DailyQuestDelay);
    if (dailyQuest) dailyQuest->SetActive(true);
    co_await Engine::WaitForSeconds(DailyQuestShowSeconds);
    // CarryScoreFX is used because the bonus was held back at the top; SpawnScoreFX would hold it
    // a second time, while only one landing releases it.
    StartCoroutine(CarryScoreFX(questPosition, LevelPosition(), xpBonus));
    if (dailyQuest) dailyQuest->SetActive(false);
}

// A plain function that returns a routine, not a coroutine itself, so the amount is held back
// during the call, before the routine is even started. The displayed level therefore does not jump
// ahead of the star.
Engine::Routine GUIManager::SpawnScoreFX(Engine::Vector3 pos1, Engine::Vector3 pos2, float levelAmount) {
    HoldLevel(levelAmount);
    return CarryScoreFX(pos1, pos2, levelAmount);
}

// Expects the amount to be held back already and releases it at the end, even when there is no
// prefab to show. Both end points are fixed at the start, so a target that moves later is not
// followed.
Engine::Routine GUIManager::CarryScoreFX(Engine::Vector3 pos1, Engine::Vector3 pos2, float levelAmount) {
    const auto start = FxPoint(pos1);
    const auto end = FxPoint(pos2);
    Engine::GameObject* fx =
        prefabScoreFx ? Engine::GameObject::Instantiate(*prefabScoreFx, parentScoreFx) : nullptr;
    if (fx) {
        fx->transform()->SetPosition(start);
        fx->transform()->SetRotation(0);
        // The move takes 1 second and the landing comes at 1.5, so the star rests on its target
        // for half a second.
        Engine::Tweens::Move(fx->transform(), end, FxMoveSeconds);
    }
    co_await Engine::WaitForSeconds(FxLandSeconds);
    // The object may have been destroyed by something else during the wait, so the pointer is
    // checked with the world before use.
    if (fx && Engine::World::Instance().IsAlive(fx)) Engine::GameObject::Destroy(fx);
    LandLevel(levelAmount);
}

// The total already holds what a star carries: the HUD holds it back until the star lands.
void GUIManager::HoldLevel(float levelAmount) {
    // LandLevel skips the same amounts, which keeps the count even. Every positive amount held
    // here needs one landing with the same value.
    if (levelAmount <= 0) return;
    levelInFlight += levelAmount;
    starsInFlight += 1;
}

// With a total of 100 and stars of 10 and 5 in flight, the HUD shows 85. When the 10 lands it
// shows 95, and when the 5 lands the sum is set to 0 and it shows 100.
void GUIManager::LandLevel(float levelAmount) {
    if (levelAmount <= 0) return;
    starsInFlight -= 1;
    // Once every star has landed the bar shows the total itself, whatever the rounding of the
    // sums on the way.
    levelInFlight = starsInFlight > 0 ? levelInFlight - levelAmount : 0;
    // Raised after both counters are updated, so a listener that calls LevelShown gets the new
    // value.
    OnLevelShown.Invoke();
}

float GUIManager::LevelShown() const {
    auto* rewards = RewardManager::Instance();
    return rewards ? rewards->Level() - levelInFlight : 0;
}

void GUIManager::SetupTrophies(const std::vector<std::shared_ptr<Zandor::Data::TrophyData>>& records) {
    // Every slot starts as null and is filled by record index, so a trophy that fails to build
    // does not shift the ones after it.
    trophies.assign(records.size(), nullptr);
    if (!prefabTrophy) {
        Engine::Log::Warning("GUIManager: no trophy template, the trophy row stays empty");
        return;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        auto* copy = Engine::GameObject::Instantiate(*prefabTrophy, parentTrophies);
        auto* element = copy ? copy->GetComponentInChildren<TrophyElement>(true) : nullptr;
        if (!element) continue;
        const float offset =
            (static_cast<float>(i) - static_cast<float>(records.size() - 1) / 2) * trophySpacing;
        // With a spacing of 80, three trophies sit at -80, 0 and 80, and four at -120, -40, 40 and
        // 120. Subtracting 1 from the size cannot wrap, as the loop runs only when there is a
        // record.
        copy->transform()->localPosition = {offset, 0, 0};
        element->Init(records[i]);
        trophies[i] = element;
    }
}

} // namespace Zandor::Managers
