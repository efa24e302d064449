#pragma once
#include "Scripts/Behaviours/UI/TrophyElement.h"
#include "Scripts/Data/Records/TrophyData.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class Camera;
class FieldVisitor;
class MethodTable;
class Text;
} // namespace Engine

namespace Trevam::Audio {
class GameAudioClip;
}

namespace Zandor::Managers {

class ChatManager;

// The heads-up display above every room: the need bars and their menus, the cancel button,
// the speech feedback, the flying score effects, the daily-quest popup and the trophy row;
// it routes every tap on the HUD.
class GUIManager : public Engine::Component {
public:
    // Where the footer and the level panel go when a minigame hides them.
    static constexpr Engine::Vector3 FooterHidden{0, -200, 0};
    static constexpr Engine::Vector3 LevelInfoHidden{999, 999, 0};
    // A score effect flies for FxMoveSeconds and lands (adding its experience) after
    // FxLandSeconds, FxDepth units in front of the effects camera.
    static constexpr double FxMoveSeconds = 1;
    static constexpr double FxLandSeconds = 1.5;
    static constexpr float FxDepth = 25;
    // The daily-quest popup shows after the bars' stars have set off, and stays a while.
    static constexpr double DailyQuestDelay = 1.6;
    static constexpr double DailyQuestShowSeconds = 3;

    static GUIManager* Instance() { return instance; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    StatusBar* StatusBarSocial() const { return barSocial; }
    StatusBar* StatusBarHunger() const { return barHunger; }
    StatusBar* StatusBarBathroom() const { return barBathroom; }
    StatusBar* StatusBarFun() const { return barFun; }
    StatusBar* StatusBarOf(StatusBar::Status need) const;
    // The bar of a need on the HUD, when there is a HUD.
    static StatusBar* BarOf(StatusBar::Status need);

    // Shows or hides the speech-feedback frame; its text is emptied either way.
    void ToggleSpeechFeedbackVisibilty(bool doShow);
    void UpdateSpeechFeedback(const std::string& text);
    void ToggleCancel(bool doEnable);
    void ToggleFooter(bool doEnable);
    void ClearStatus();

    void OnClickStatus(StatusBar::Status type);
    void OnClickCancel();
    void OnClickSocialOption(int optionId);
    void OnClickMiniGameGuess();
    void OnClickMiniGameQuiz();
    void OnClickMiniGameBingo();
    void OnClickMiniGameShadow();
    void OnClickMiniGameMemory();
    void OnClickMiniGameFind();
    void OnClickMiniGameCups();
    void OnSubmitDebugSpeech(const std::string& result);

    void SpawnFxStatus(bool completed, StatusBar* status, float levelAmount);
    void SpawnFxTrophy(Engine::Vector3 origin, int indexTarget);
    void ShowDailyQuest(float xpBonus);
    Engine::Routine DoShowDailyQuest(float xpBonus);
    // One flying score effect between two world positions; the HUD shows levelAmount, already
    // in the total, when it lands.
    Engine::Routine SpawnScoreFX(Engine::Vector3 pos1, Engine::Vector3 pos2, float levelAmount = 0);
    void SetupTrophies(const std::vector<std::shared_ptr<Zandor::Data::TrophyData>>& trophies);

    // The experience total as the HUD shows it: the saved total less what is still flying
    // towards the level bar. The level bar and the trophy row follow it.
    float LevelShown() const;
    // Raised when a star lands with experience.
    Engine::Event<> OnLevelShown;

    Engine::GameObject* objFooter = nullptr;
    Engine::GameObject* objLevelInfo = nullptr;
    Engine::GameObject* btnOptions = nullptr;
    Engine::GameObject* btnCancel = nullptr;
    StatusBar* barSocial = nullptr;
    StatusBar* barHunger = nullptr;
    StatusBar* barBathroom = nullptr;
    StatusBar* barFun = nullptr;
    Engine::GameObject* objOptionsSocial = nullptr;
    Engine::GameObject* objOptionsFun = nullptr;
    Engine::GameObject* objMicSpeech = nullptr;
    Engine::Text* txtSpeechFeedback = nullptr; // rich text
    Engine::GameObject* frameSpeechFeedback = nullptr;
    Engine::Animator* animScore = nullptr;
    Engine::GameObject* dailyQuest = nullptr;
    Engine::Camera* cameraFx = nullptr;
    std::shared_ptr<Engine::Template> prefabScoreFx;
    Engine::Transform* parentScoreFx = nullptr;
    Engine::GameObject* objDebugSpeech = nullptr;
    Engine::Text* txtDebug = nullptr;
    std::shared_ptr<Engine::Template> prefabTrophy;
    Engine::Transform* parentTrophies = nullptr;
    StatusBar* selectedStatus = nullptr;
    Engine::GameObject* selectedObjOptions = nullptr;
    std::vector<Zandor::UI::Elements::TrophyElement*> trophies;
    // Distance between the centres of neighbouring trophies; the row is centred on its parent.
    float trophySpacing = 80;
    // Each game's name in the pet's voice, said as its button is pressed, for a child who
    // cannot read the menu.
    std::shared_ptr<Engine::AudioClip> clipNameGuess, clipNameQuiz, clipNameBingo, clipNameShadow,
        clipNameMemory, clipNameFind, clipNameCups;

    static inline GUIManager* instance = nullptr;

private:
    void PlayClick() const;
    void PlayEffect(const Trevam::Audio::GameAudioClip& clip) const;
    // Selects a bar, with its menu when it has one.
    void Select(StatusBar* bar, Engine::GameObject* options);
    void ChangeRoom(const char* roomId, bool hasFooter) const;
    // A touch game: its name is said while its room loads.
    void StartTouchGame(const char* roomId, const std::shared_ptr<Engine::AudioClip>& name) const;
    // A spoken game begins once its name has been said, so that its first question does not
    // cut the name off.
    void StartSpokenGame(const std::shared_ptr<Engine::AudioClip>& name, void (ChatManager::*start)()) const;
    // A HUD position as seen through the effects camera, where the effects fly.
    Engine::Vector3 FxPoint(Engine::Vector3 hudPosition) const;
    // Where experience lands: the level bar, or the level panel while there is no bar.
    Engine::Vector3 LevelPosition() const;
    // A score effect whose amount the HUD already holds back.
    Engine::Routine CarryScoreFX(Engine::Vector3 pos1, Engine::Vector3 pos2, float levelAmount);
    void HoldLevel(float levelAmount);
    void LandLevel(float levelAmount);

    bool firstEnable = true;
    // Experience already in the total whose stars have not landed yet, and how many those are.
    float levelInFlight = 0;
    int starsInFlight = 0;
};

} // namespace Zandor::Managers
