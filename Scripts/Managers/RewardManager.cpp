/*
 * Keeps the player's saved experience total and raises it for care, for filled needs and for the
 * daily quest. Care and need rewards pass through Award, which sends the star off and then calls
 * SetLevel; the quest bonus calls SetLevel directly. SetLevel saves the total, advances the trophy
 * index and raises OnLevelUpdated. Awake must come before Start: it reads the total and the
 * once-a-day flags from which Start places the trophy index and shows the stars.
 */
#include "Scripts/Managers/RewardManager.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <utility>

using Zandor::Managers::RewardManager;
ENGINE_COMPONENT(RewardManager, "RewardManager");

namespace Zandor::Managers {

namespace {
using Keys = PlayerPrefsConstants;
using Need = StatusBar::Status;

// Where each need's daily reward is remembered.
const char* RewardKey(Need need) {
    // The values of StatusBar::Status index this table unchecked, as they do those in RewardAmount
    // and AllowReward. All three must keep the enum's order, or one need would be settled as
    // another.
    constexpr const char* keys[] = {Keys::LastDailyStatusSocial, Keys::LastDailyStatusHunger,
                                    Keys::LastDailyStatusBathroom, Keys::LastDailyStatusFun};
    return keys[static_cast<int>(need)];
}

float RewardAmount(const Trevam::Data::RewardData& rewards, Need need) {
    const float amounts[] = {rewards.RewardSocial, rewards.RewardKitchen, rewards.RewardBathroom, rewards.RewardFun};
    return amounts[static_cast<int>(need)];
}
} // namespace

bool& RewardManager::AllowReward(Need need) {
    bool* allowed[] = {&allowRewardStatusSocial, &allowRewardStatusHunger, &allowRewardStatusBathroom,
                       &allowRewardStatusFun};
    return *allowed[static_cast<int>(need)];
}

void RewardManager::Awake() {
    instance = this;
    // The main scene's managers are separate objects; each keeps itself across room loads.
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    // Assigned directly, because SetLevel would write back the value just read and raise the
    // event, and the trophies are not known until Start fetches rewardDB.
    currentLevel = PrefsStore::ReadFloat(Keys::PlayerLevel);
    for (Need need : StatusBar::Needs)
        LoadAwardStatus(RewardKey(need), AllowReward(need));
    LoadAwardStatus(Keys::LastDailyQuestDate, allowRewardDailyQuest);
}

void RewardManager::OnDestroy() {
    // A newer manager takes over instance in its Awake, so an older one going away must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void RewardManager::Start() {
    rewardDB = Trevam::Data::DataManager::Instance().Get<Trevam::Data::RewardData>();
    for (Need need : StatusBar::Needs)
        if (!AllowReward(need))
            if (auto* bar = GUIManager::BarOf(need)) bar->ShowStar();
    LoadTrophies();
}

// One award can pass several trophies, hence the loop: with trophies at 10, 20 and 30, going from
// 5 to 25 moves the index from 0 to 2. It catches up before the event, so listeners read the new
// next trophy. A lower value does not move it back.
void RewardManager::SetLevel(float value) {
    currentLevel = value;
    PrefsStore::WriteFloat(Keys::PlayerLevel, currentLevel);
    while (nextTrophyIndex < TrophyCount() && NextTrophyLevel() <= currentLevel) SetNextTrophyToUnlock();
    OnLevelUpdated.Invoke();
}

void RewardManager::Award(bool completed, StatusBar* bar, float amount) {
    // The star sets off first, so that the HUD counts the amount as on its way when the total
    // grows by it.
    if (auto* gui = GUIManager::Instance()) gui->SpawnFxStatus(completed, bar, amount);
    if (amount > 0) SetLevel(currentLevel + amount);
}

void RewardManager::AddLevel(XPType status, int sessions) {
    if (!rewardDB) return;
    switch (status) {
    case XPType::SocialChat:
        Award(false, GUIManager::BarOf(Need::Social), rewardDB->XPSocialChat);
        break;
    case XPType::Kitchen:
        Award(false, GUIManager::BarOf(Need::Hunger), rewardDB->XPKitchen);
        break;
    case XPType::Bathroom:
        Award(false, GUIManager::BarOf(Need::Bathroom), rewardDB->XPBathroom);
        break;
    case XPType::GameChat:
        Award(false, GUIManager::BarOf(Need::Fun), rewardDB->XPGameChat);
        break;
    case XPType::MinigameLevel:
        // Only this source uses sessions: three levels at 5 points each pay 15 in one award.
        Award(false, GUIManager::BarOf(Need::Fun), rewardDB->XPMinigamePerLevel * static_cast<float>(sessions));
        break;
    }
}

bool RewardManager::CheckForRewardSocial() {
    return CheckForReward(Need::Social);
}

bool RewardManager::CheckForRewardHunger() {
    return CheckForReward(Need::Hunger);
}

bool RewardManager::CheckForRewardBathroom() {
    return CheckForReward(Need::Bathroom);
}

bool RewardManager::CheckForRewardFun() {
    return CheckForReward(Need::Fun);
}

// Returns true only for the call that pays. The cleared flag stops further calls in this run, and
// the saved date stops them after a restart on the same day.
bool RewardManager::CheckForReward(Need need) {
    bool& allowed = AllowReward(need);
    if (!allowed) return false;
    Award(true, GUIManager::BarOf(need), rewardDB ? RewardAmount(*rewardDB, need) : 0);
    allowed = false;
    PrefsStore::WriteText(RewardKey(need), DateText::Format(Engine::WallClock::Now()));
    AddStepToDailyReward();
    return true;
}

void RewardManager::AddStepToDailyReward() {
    if (!allowRewardDailyQuest) return;
    dailyRewardCon += 1;
    auto* controller = GameController::Instance();
    // In another room the step is only counted; the quest is then settled by a later call to
    // CheckForDailyQuest.
    if (controller && controller->InMainRoom()) CheckForDailyQuest();
}

void RewardManager::CheckForDailyQuest() {
    // Four steps mean one reward from each need, since a need's flag lets it pay once. Clearing
    // the quest's flag before paying makes repeated calls return here.
    if (!allowRewardDailyQuest || dailyRewardCon < 4) return;
    allowRewardDailyQuest = false;
    PrefsStore::WriteText(Keys::LastDailyQuestDate, DateText::Format(Engine::WallClock::Now()));
    // The bonus is the child's from now on; the popup only shows it arriving.
    const float bonus = rewardDB ? rewardDB->RewardDailyBonus : 0;
    if (auto* gui = GUIManager::Instance()) gui->StartCoroutine(gui->DoShowDailyQuest(bonus));
    if (bonus > 0) SetLevel(currentLevel + bonus);
}

void RewardManager::LoadAwardStatus(const std::string& prefKey, bool& availability) {
    if (!PrefsStore::HasValue(prefKey)) {
        availability = true;
        return;
    }
    auto given = DateText::ParseToCurrentZone(PrefsStore::ReadText(prefKey));
    if (!given) {
        // Only this game writes the key, so an unreadable date is damage, not a choice the
        // child made: better to offer the reward again than to withhold it for ever.
        Engine::Log::Warning("\"" + prefKey +
                             "\" does not hold a readable date; its reward is available again");
        availability = true;
        return;
    }
    // The calendar date decides, not a span of 24 hours: a reward given at 23:50 is available
    // again at 00:10.
    availability = !Engine::WallClock::Now().SameLocalDate(*given);
}

void RewardManager::LoadTrophies() {
    // A count serves as an index only while Trophys is sorted by rising levelsToUnlock: with 10,
    // 20 and 30, a total of 12 gives 1, the trophy at 20.
    nextTrophyIndex = TrophiesUnlockedBy(currentLevel);
    if (!rewardDB) return;
    if (auto* gui = GUIManager::Instance()) gui->SetupTrophies(rewardDB->Trophys);
}

void RewardManager::SetNextTrophyToUnlock() {
    // Past the last trophy there is nothing left to point at.
    if (nextTrophyIndex < TrophyCount()) nextTrophyIndex += 1;
}

int RewardManager::TrophyCount() const {
    return rewardDB ? static_cast<int>(rewardDB->Trophys.size()) : 0;
}

int RewardManager::TrophiesUnlockedBy(float level) const {
    int unlocked = 0;
    if (!rewardDB) return unlocked;
    for (const auto& trophy : rewardDB->Trophys)
        if (trophy && trophy->levelsToUnlock <= level) unlocked += 1;
    return unlocked;
}

int RewardManager::CurrentTrophyLevel(int index) const {
    if (index < 1 || TrophyCount() == 0) return 0;
    const int last = std::min(index, TrophyCount()) - 1;
    return rewardDB->Trophys[last]->levelsToUnlock;
}

int RewardManager::NextTrophyLevel(int index) const {
    const int n = TrophyCount();
    if (n == 0) return 0;
    // Past the end the last trophy's level is repeated, so with three trophies and index 3 this
    // and CurrentTrophyLevel return the same number.
    return rewardDB->Trophys[std::clamp(index, 0, n - 1)]->levelsToUnlock;
}

std::shared_ptr<Zandor::Data::TrophyData> RewardManager::NextTrophyData(int index) const {
    if (index < 0 || index >= TrophyCount()) return nullptr;
    return rewardDB->Trophys[index];
}

} // namespace Zandor::Managers
