#include "Scripts/Behaviours/Rooms/KitchenRoomBehaviour.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

using Zandor::Behaviours::KitchenRoomBehaviour;
ENGINE_COMPONENT(KitchenRoomBehaviour, "KitchenRoomBehaviour");

namespace Zandor::Behaviours {

using Trevam::Audio::AudioManager;
using Trevam::Data::KitchenData;
using Trevam::Utils::SwipeType;
using Zandor::Managers::ChatManager;
using Zandor::Managers::GameController;
using Zandor::Managers::GUIManager;
using Zandor::Managers::PetManager;
using Zandor::Managers::RewardManager;

namespace {
constexpr int EffectsChannel = 0;
} // namespace

void KitchenRoomBehaviour::Fields(Engine::FieldVisitor& v) {
    v.Field("prefabFood", prefabFood);
    v.Field("parentFood", parentFood);
    v.Field("petAnimator", petAnimator);
    v.Field("posOffset", posOffset);
    v.Field("thoughtBubble", thoughtBubble);
}

void KitchenRoomBehaviour::Awake() {
    if (!kitchenDB) {
        auto& registry = Trevam::Data::DataManager::Instance();
        if (!registry.IsRegistered<KitchenData>()) registry.Register<KitchenData>(KitchenData::Path);
        kitchenDB = registry.Get<KitchenData>();
    }
    if (auto* controller = GameController::Instance()) room = controller->CurrentScene();

    if (thoughtBubble) thoughtBubble->SetActive(false);
    if (auto* swipes = GetComponent<Trevam::Utils::SwipeController>())
        swipe = swipes->onSwipe.Listen([this](SwipeType type) { OnSwipe(type); });
    else
        Engine::Log::Warning("KitchenRoomBehaviour: no SwipeController on \"" + gameObject()->Path() +
                             "\"; the row cannot be turned or given");
}

// Routines run only on a live component, which it becomes just after Awake.
void KitchenRoomBehaviour::OnEnable() {
    if (!firstEnable) return;
    firstEnable = false;
    StartCoroutine(Initialize());
}

void KitchenRoomBehaviour::Update() {
    if (left || !LeftTheRoom()) return;
    left = true;
    allowSwipe = false;
    ShowThought(false);
    StopAllCoroutines();
}

bool KitchenRoomBehaviour::LeftTheRoom() const {
    auto* controller = GameController::Instance();
    return controller && controller->CurrentScene() != room;
}

// Helpers ----------------------------------------------------------------------------------

void KitchenRoomBehaviour::SetTrigger(const char* name) {
    if (petAnimator) petAnimator->SetTrigger(name);
}

void KitchenRoomBehaviour::SetSpeaking(bool speaking) {
    if (petAnimator) petAnimator->SetBool(CodeSpeak, speaking);
}

void KitchenRoomBehaviour::Log(const std::string& text) const {
    if (auto* chat = ChatManager::Instance())
        chat->Log(text);
    else
        Engine::Log::Info(text);
}

void KitchenRoomBehaviour::PlayEffect(const Trevam::Audio::GameAudioClip* clip) const {
    if (clip) AudioManager::Instance()->Play(clip->audio, EffectsChannel);
}

std::shared_ptr<Engine::AudioClip>
KitchenRoomBehaviour::AnyOf(const std::vector<Trevam::Audio::GameAudioClip>& lines) {
    if (lines.empty()) return nullptr;
    return lines[Engine::Random::Range(0, static_cast<int>(lines.size()))].audio;
}

void KitchenRoomBehaviour::Say(std::shared_ptr<Engine::AudioClip> clip,
                               void (KitchenRoomBehaviour::*then)()) {
    auto* chat = ChatManager::Instance();
    if (!chat) {
        if (then) (this->*then)();
        return;
    }
    std::function<void()> done;
    if (then)
        done = lifetime.Guard([this, then] {
            if (!left) (this->*then)();
        });
    chat->Speak(std::move(clip), ChatManager::DialogueType::Default, std::move(done));
}

// The visit --------------------------------------------------------------------------------

Engine::Routine KitchenRoomBehaviour::Initialize() {
    // A kitchen scene played on its own has nobody to ask whether the pet is hungry.
    if (GameController::Instance()) {
        co_await Engine::WaitUntil([] {
            auto* controller = GameController::Instance();
            return !controller || controller->SceneLoaded();
        });
        if (auto* pets = PetManager::Instance()) {
            pets->SetCurrentState(PetManager::PetState::Eating);
            if (!pets->CheckStatusHungerNeed()) {
                SetTrigger(CodeDeny);
                co_await Engine::WaitForSeconds(DenySeconds);
                SetSpeaking(true);
                Log("Kitchen Initialize");
                auto audio = AudioManager::Instance()->Data();
                Say(audio ? AnyOf(audio->VONotHungry) : nullptr, &KitchenRoomBehaviour::LeaveKitchen);
                co_return;
            }
        }
        if (auto* gui = GUIManager::Instance()) gui->ToggleCancel(true);
    }
    if (!kitchenDB || kitchenDB->Foods.empty()) {
        Engine::Log::Warning("Kitchen: there are no foods to lay out (\"" + std::string(KitchenData::Path) +
                             "\" is missing or has none); back to the main room");
        LeaveKitchen();
        co_return;
    }
    SetupPool();
    SetupItems();
    CallNewFood();
    StartCoroutine(ShowRoutine());
}

void KitchenRoomBehaviour::SetupPool() {
    itemsData = kitchenDB ? kitchenDB->Foods : std::vector<std::shared_ptr<Zandor::Data::KitchenFood>>{};
}

void KitchenRoomBehaviour::SetupItems() {
    for (auto* plate : foods)
        if (plate && Engine::World::Instance().IsAlive(plate->gameObject()))
            Engine::GameObject::Destroy(plate->gameObject());
    foods.clear();

    const int count = kitchenDB ? kitchenDB->FoodsOptionsAmount(currentLevel) : 0;
    if (itemsData.empty()) {
        // Every food of the table was asked for on earlier rows. The loader keeps the default
        // pack clear of this, but a row with nothing on it would leave the child stuck.
        Engine::Log::Warning("Kitchen: no food is left for the row of level " + std::to_string(currentLevel) +
                             " (" + std::to_string(count) + (count == 1 ? " plate" : " plates") +
                             "): every food of the table was asked for on the rows before; the row is laid "
                             "from the whole food table again");
        SetupPool();
    }
    sessionFoods = itemsData;
    poolFoodsSession.emplace(sessionFoods);

    selectedFoodIndex = count / 2;
    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> options;
    for (int i = 0; i < count; ++i) {
        // With fewer foods left than plates the pool starts a new pass, and a food can stand
        // on two plates.
        auto item = poolFoodsSession->GetRandom();
        SpawnFood(item);
        options.push_back(std::move(item));
    }
    levelFoods = std::move(options);
    poolFoodsLevel.emplace(levelFoods);

    StartCoroutine(AdjustPos());
    // The pool deals each plate once before it repeats: asking for more foods than there are
    // plates would ask again for a food already eaten, which no plate holds any more.
    foodsToEatAmount = std::min(kitchenDB ? kitchenDB->FoodsToEatAmount(currentLevel) : 0, count);
    allowSwipe = true;
}

Engine::Vector3 KitchenRoomBehaviour::PlacePosition(int index) const {
    return {posOffset * static_cast<float>(index - selectedFoodIndex), 0, 0};
}

void KitchenRoomBehaviour::SpawnFood(std::shared_ptr<Zandor::Data::KitchenFood> item) {
    if (!item) return;
    if (!prefabFood) {
        Engine::Log::Warning("KitchenRoomBehaviour: no plate template (prefabFood) to lay the row with");
        return;
    }
    auto* copy = Engine::GameObject::Instantiate(*prefabFood, parentFood);
    auto* plate = copy ? copy->GetComponent<FoodElement>() : nullptr;
    if (!plate) {
        Engine::Log::Warning("KitchenRoomBehaviour: the plate template \"" + prefabFood->ResourcePath() +
                             "\" has no FoodElement");
        if (copy) Engine::GameObject::Destroy(copy);
        return;
    }
    plate->Init(item->id, item->objFood);
    copy->transform()->localPosition = PlacePosition(static_cast<int>(foods.size()));
    foods.push_back(plate);
}

void KitchenRoomBehaviour::CallNewFood() {
    selectedFood = poolFoodsLevel ? poolFoodsLevel->GetRandom() : nullptr;
    if (!selectedFood) {
        Engine::Log::Warning("Kitchen: the row has no plates to ask for; back to the main room");
        LeaveKitchen();
        return;
    }
    // Later rows do not offer it again.
    std::erase(itemsData, selectedFood);
    CallForFood();
}

void KitchenRoomBehaviour::CallForFood() {
    allowSwipe = true;
    if (!selectedFood) return;
    ++requestCount;
    ShowThought(true);
    StartCoroutine(AskAgainLater());
    auto* chat = ChatManager::Instance();
    if (!chat) {
        Engine::Log::Info("Give me = " + selectedFood->id);
        return;
    }
    if (!petAnimator) return;
    SetSpeaking(true);
    chat->Log("Kitchen CallForFood");
    Say(selectedFood->audio, &KitchenRoomBehaviour::StopTalking);
}

void KitchenRoomBehaviour::StopTalking() {
    SetSpeaking(false);
}

Engine::Routine KitchenRoomBehaviour::AskAgainLater() {
    const int request = requestCount;
    co_await Engine::WaitForSeconds(AskAgainSeconds);
    // A turn of the row under way ends first: asking again opens the row to swipes.
    co_await Engine::WaitUntil(
        [this, request] { return request != requestCount || (allowSwipe && !turning); });
    // Any plate offered since (right or wrong) answered this request, and a wrong one has
    // already brought the request again with its own wait.
    if (request != requestCount || eating || left || !selectedFood) co_return;
    CallForFood();
}

void KitchenRoomBehaviour::ShowThought(bool show) {
    if (!thoughtBubble) return;
    if (thoughtFood) {
        if (Engine::World::Instance().IsAlive(thoughtFood)) Engine::GameObject::Destroy(thoughtFood);
        thoughtFood = nullptr;
    }
    if (show && selectedFood && selectedFood->objFood) {
        thoughtFood = Engine::GameObject::Instantiate(*selectedFood->objFood, thoughtBubble->transform());
        // The model stands on a plate at its own height; in the bubble it sits in the cloud,
        // which is up and right of the picture's middle.
        if (thoughtFood) thoughtFood->transform()->localPosition = {8, 12, 0};
    }
    if (thoughtBubble->activeSelf() != show) thoughtBubble->SetActive(show);
}

Engine::Routine KitchenRoomBehaviour::ShowRoutine() {
    co_await Engine::WaitForSeconds(ShowDelay);
    const size_t turns = foods.size();
    for (size_t i = 0; i < turns; ++i) {
        MoveFoodLeft();
        co_await Engine::WaitForSeconds(ShowStepSeconds);
    }
}

// Turning the row --------------------------------------------------------------------------

void KitchenRoomBehaviour::OnSwipe(SwipeType swipeType) {
    if (!allowSwipe || eating || left || turning) return;
    auto audio = AudioManager::Instance()->Data();
    if (swipeType == SwipeType::None) {
        // A tap on a side plate chooses that food: the row brings it to the centre, where the
        // next tap gives it. Offering the centre food instead would refuse the child's choice.
        if (auto* plate = TappedSidePlate()) {
            StartCoroutine(TurnToCentre(plate));
            return;
        }
    }
    switch (swipeType) {
    case SwipeType::Left:
        PlayEffect(audio ? &audio->SFXSlidePlate : nullptr);
        MoveFoodRight();
        break;
    case SwipeType::Right:
        PlayEffect(audio ? &audio->SFXSlidePlate : nullptr);
        MoveFoodLeft();
        break;
    case SwipeType::None:
    case SwipeType::Up:
        EatFood();
        break;
    case SwipeType::Down:
        break;
    }
}

void KitchenRoomBehaviour::MoveFoodRight() {
    if (foods.empty()) return;
    std::rotate(foods.rbegin(), foods.rbegin() + 1, foods.rend());
    foods.front()->transform()->SetAsFirstSibling();
    StartCoroutine(AdjustPos());
}

void KitchenRoomBehaviour::MoveFoodLeft() {
    if (foods.empty()) return;
    std::rotate(foods.begin(), foods.begin() + 1, foods.end());
    foods.back()->transform()->SetAsLastSibling();
    StartCoroutine(AdjustPos());
}

Engine::Routine KitchenRoomBehaviour::AdjustPos() {
    const int last = static_cast<int>(foods.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The plates at the two ends are the ones that wrapped round (or are about to):
        // they jump rather than slide across the whole row.
        const bool end = i == 0 || i == last;
        foods[i]->MoveTo(PlacePosition(i), end ? 0.0f : static_cast<float>(PlateSlideSeconds));
    }
    const int move = ++moveCount;
    allowSwipe = false;
    co_await Engine::WaitForSeconds(MoveLockSeconds);
    // A later turn began meanwhile and holds the lock for its own 0.4 s; or the right food
    // was given meanwhile, and the pet is busy with it until the next request.
    if (move == moveCount && !eating) allowSwipe = true;
}

FoodElement* KitchenRoomBehaviour::TappedSidePlate() const {
    auto* swipes = GetComponent<Trevam::Utils::SwipeController>();
    if (!swipes) return nullptr;
    const Engine::Vector2 pressed = Engine::Screen::PixelsToLogical(swipes->touchStartPos.XY());
    const Engine::Vector2 released = Engine::Screen::PixelsToLogical(swipes->GetTouchPos().XY());
    for (int i = 0; i < static_cast<int>(foods.size()); ++i) {
        if (i == selectedFoodIndex) continue;
        auto* t = foods[i]->transform();
        if (t->ContainsWorldPoint(pressed) && t->ContainsWorldPoint(released)) return foods[i];
    }
    return nullptr;
}

Engine::Routine KitchenRoomBehaviour::TurnToCentre(FoodElement* plate) {
    turning = true;
    auto audio = AudioManager::Instance()->Data();
    // Each place is one turn of the row, as a swipe would make it, so the child sees the
    // plates travel; the shorter way round.
    for (size_t step = 0; step < foods.size(); ++step) {
        const auto at = std::find(foods.begin(), foods.end(), plate);
        if (at == foods.end() || left) break;
        const int offset = static_cast<int>(at - foods.begin()) - selectedFoodIndex;
        if (offset == 0) break;
        PlayEffect(audio ? &audio->SFXSlidePlate : nullptr);
        if (offset > 0)
            MoveFoodLeft();
        else
            MoveFoodRight();
        co_await Engine::WaitForSeconds(MoveLockSeconds);
    }
    turning = false;
}

// Giving a food ----------------------------------------------------------------------------

void KitchenRoomBehaviour::EatFood() {
    if (!selectedFood || selectedFoodIndex >= static_cast<int>(foods.size())) return;
    auto* centre = foods[selectedFoodIndex];
    auto audio = AudioManager::Instance()->Data();
    // An empty plate is no food at all, even where the row repeats the food asked for.
    ++requestCount;
    if (centre->id == selectedFood->id && !centre->IsEaten()) {
        allowSwipe = false;
        eating = true;
        ShowThought(false);
        centre->EatAnimation();
        SetTrigger(CodeEat);
        PlayEffect(audio ? &audio->SFXChewing : nullptr);
        StartCoroutine(OnFinishEating());
        return;
    }
    SetTrigger(CodeDeny);
    Log("Kitchen EatFood");
    Say(audio ? AnyOf(audio->VODislikeFood) : nullptr, &KitchenRoomBehaviour::CallForFood);
}

Engine::Routine KitchenRoomBehaviour::OnFinishEating() {
    co_await Engine::WaitForSeconds(ChewSeconds);

    SetSpeaking(true);
    auto audio = AudioManager::Instance()->Data();
    auto line = audio ? AnyOf(audio->VOLikeFood) : nullptr;
    Log("Kitchen OnFinishEating data not null " + std::to_string(foodsToEatAmount));
    Say(line, nullptr);
    co_await Engine::WaitForSeconds((line ? line->Length() : 0.0) + AfterLikeSeconds);
    SetSpeaking(false);

    --foodsToEatAmount;
    if (foodsToEatAmount > 0) {
        eating = false;
        CallNewFood();
        co_return;
    }
    ++currentLevel;
    if (currentLevel <= KitchenData::MaxLevels) {
        PlayEffect(audio ? &audio->SFXCorrect : nullptr);
        co_await Engine::WaitForSeconds(NextLevelDelay);
        eating = false;
        SetupItems();
        CallNewFood();
        co_return;
    }
    // The meal is over: the gain waits for the main room, where the child sees it land.
    if (auto* pets = PetManager::Instance()) pets->UpdateStatusHunger(RewardManager::XPType::Kitchen);
    Log("Kitchen OnFinishEating food ended");
    Say(audio ? audio->VOGoodJob.audio : nullptr, &KitchenRoomBehaviour::LeaveKitchen);
}

void KitchenRoomBehaviour::LeaveKitchen() {
    StopTalking();
    ShowThought(false);
    if (auto* controller = GameController::Instance())
        controller->ChangeRoom(GameController::RoomMain, true);
    else
        Engine::Log::Info("Kitchen: done, and no game controller to go back to the main room with");
}

} // namespace Zandor::Behaviours
