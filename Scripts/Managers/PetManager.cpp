#include "Scripts/Managers/PetManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>

using Zandor::Managers::PetManager;
ENGINE_COMPONENT(PetManager, "PetManager");

namespace Zandor::Managers {

namespace {
using Keys = PlayerPrefsConstants;
using Need = StatusBar::Status;

const char* SavedKey(Need need) {
    constexpr const char* keys[] = {Keys::StatusSocial, Keys::StatusHunger, Keys::StatusBathroom, Keys::StatusFun};
    return keys[static_cast<int>(need)];
}

float DecayRate(const Trevam::Data::PetData& pet, Need need) {
    const float rates[] = {pet.StatSocialDecayRate, pet.StatHungerDecayRate, pet.StatBathDecayRate,
                           pet.StatFunDecayRate};
    return rates[static_cast<int>(need)];
}
} // namespace

float& PetManager::Status(Need need) {
    float* needs[] = {&statusSocial, &statusHunger, &statusBathroom, &statusFun};
    return *needs[static_cast<int>(need)];
}

float& PetManager::TargetStatus(Need need) {
    float* pending[] = {&targetStatusSocial, &targetStatusHunger, &targetStatusBathroom, &targetStatusFun};
    return *pending[static_cast<int>(need)];
}

void PetManager::Fields(Engine::FieldVisitor& v) {
    v.Field("alertHungerInterval", alertHungerInterval);
    v.Field("lowStatusTreshold", lowStatusTreshold);
    v.Field("highStatusTreshold", highStatusTreshold);
    v.Field("decayTickDelay", decayTickDelay);
}

void PetManager::Awake() {
    if (instance) return;
    instance = this;
    // The main scene's managers are separate objects; each keeps itself across room loads.
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PetManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PetManager::Start() {
    petDB = Trevam::Data::DataManager::Instance().Get<Trevam::Data::PetData>();
    for (Need need : StatusBar::Needs)
        Status(need) = NeedText::Parse(PrefsStore::ReadText(SavedKey(need)));
    initialized = true;
    RefreshStatus();
}

void PetManager::FixedUpdate() {
    // Until the saved needs are loaded, a decay step would save zeros over them.
    if (!initialized) return;
    const float dt = Engine::Time::FixedDeltaTime();

    conDecayTick += dt;
    if (conDecayTick >= decayTickDelay) {
        DecayStatus(conDecayTick);
        conDecayTick = 0;
    }

    // The reminder waits while the pet is busy or fed, and carries on from where it was.
    if (currentState != PetState::Idle || statusHunger > lowStatusTreshold) return;
    // It waits the same way while the pet talks or waits for the answer to "are you still
    // there?": its line would cut the one being said, with whatever was to follow that line
    // (the chat after a "yes"), and would end the listening of the open question.
    auto* chat = ChatManager::Instance();
    if (chat && (chat->standbyChecking || chat->IsSpeaking())) return;
    conAlertHunger += dt;
    if (conAlertHunger < alertHungerInterval) return;
    conAlertHunger = 0;
    if (auto* bar = GUIManager::BarOf(Need::Hunger)) bar->Animate(StatusBar::Anim_Jump);
    auto audio = Trevam::Audio::AudioManager::Instance()->Data();
    if (!audio || audio->VOHungry.empty() || !chat) return;
    const auto& line = audio->VOHungry[Engine::Random::Range(0, static_cast<int>(audio->VOHungry.size()))];
    chat->Speak(line.audio, ChatManager::DialogueType::Default);
}

void PetManager::RefreshStatus() {
    if (!initialized) return;
    auto saved = DateText::ParseToCurrentZone(PrefsStore::ReadText(Keys::TimeUpdatedStatus));
    if (!saved) return;
    const double elapsed = Engine::WallClock::Now().SecondsSince(*saved);
    // A saved time in the future means the device clock was set back: no time has passed
    // for the pet, and running the decay backwards would fill its needs for nothing.
    if (elapsed > 0) DecayStatus(static_cast<float>(elapsed));
    conDecayTick = 0;
}

void PetManager::DecayStatus(float elapsedTime) {
    const Trevam::Data::PetData none;
    const auto& rates = petDB ? *petDB : none;
    for (Need need : StatusBar::Needs)
        UpdateStatus(Status(need), GUIManager::BarOf(need), DecayRate(rates, need), elapsedTime);
    if (elapsedTime > 0) SaveStatus();
}

void PetManager::UpdateStatus(float& stat, StatusBar* bar, float updateValue, float elapsedTime) {
    const float delta = elapsedTime == 0 ? updateValue : updateValue * elapsedTime;
    stat = std::clamp(stat + delta, 0.0f, 100.0f);
    if (bar) bar->targetValue = std::max(stat / 100.0f, StatusBar::minSliderValue);
}

void PetManager::RequestGain(Need need, RewardManager::XPType xpSource, float gain) {
    lastXPSource = xpSource;
    TargetStatus(need) += gain;
    ApplyGainsInMainRoom();
}

void PetManager::UpdateStatusSocial(RewardManager::XPType xpSource) {
    const bool chat = petDB && xpSource == RewardManager::XPType::SocialChat;
    RequestGain(Need::Social, xpSource, chat ? petDB->GainPerSocialChat : 0);
}

void PetManager::UpdateStatusHunger(RewardManager::XPType xpSource) {
    const bool meal = petDB && xpSource == RewardManager::XPType::Kitchen;
    RequestGain(Need::Hunger, xpSource, meal ? petDB->GainPerKitchen : 0);
}

void PetManager::UpdateStatusBathroom(RewardManager::XPType xpSource) {
    const bool visit = petDB && xpSource == RewardManager::XPType::Bathroom;
    RequestGain(Need::Bathroom, xpSource, visit ? petDB->GainPerBathroom : 0);
}

void PetManager::UpdateStatusFun(RewardManager::XPType xpSource, int sessions) {
    lastXPSource = xpSource;
    lastAmountSessions = sessions;
    if (petDB && xpSource == RewardManager::XPType::MinigameLevel && sessions != 0) {
        targetStatusFun += petDB->GainPerMinigamePerLevel * static_cast<float>(sessions);
        pendingFunSource = xpSource;
        pendingFunSessions += sessions;
    } else if (petDB && xpSource == RewardManager::XPType::GameChat) {
        targetStatusFun += petDB->GainPerGameChat;
        pendingFunSource = xpSource;
    }
    ApplyGainsInMainRoom();
}

void PetManager::ApplyGainsInMainRoom() {
    auto* controller = GameController::Instance();
    if (controller && controller->InMainRoom()) CheckForUpdatedStatus();
}

void PetManager::CheckForUpdatedStatus() {
    // Gains requested before the saved needs are loaded stay pending for the next call.
    if (!initialized) return;
    using XP = RewardManager::XPType;
    auto* rewards = RewardManager::Instance();
    // Each need pays the experience of the care that raised it: a meal is paid as a meal
    // even when a bathroom visit was asked for after it, and the levels a minigame reported
    // add up however many times it reported them.
    const XP sources[] = {XP::SocialChat, XP::Kitchen, XP::Bathroom, pendingFunSource};
    for (Need need : StatusBar::Needs) {
        float& pending = TargetStatus(need);
        if (pending == 0) continue;
        UpdateStatus(Status(need), GUIManager::BarOf(need), pending, 0);
        if (rewards) {
            const bool levels = need == Need::Fun && pendingFunSource == XP::MinigameLevel;
            rewards->AddLevel(sources[static_cast<int>(need)], levels ? pendingFunSessions : 1);
            if (Status(need) >= 100) rewards->CheckForReward(need);
        }
        pending = 0;
    }
    pendingFunSessions = 0;
    SaveStatus();
}

void PetManager::SaveStatus() {
    if (!initialized) return;
    for (Need need : StatusBar::Needs)
        PrefsStore::WriteText(SavedKey(need), NeedText::Format(Status(need)));
    PrefsStore::WriteText(Keys::TimeUpdatedStatus, DateText::Format(Engine::WallClock::Now()));
    PrefsStore::Flush();
}

} // namespace Zandor::Managers
