#pragma once
#include "Scripts/Audio/GameAudioClip.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/Records/KitchenFood.h"
#include "Scripts/Utils/RandomPool.h"
#include "Scripts/Utils/SwipeController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class FieldVisitor;
class Transform;
} // namespace Engine

class FoodElement;

namespace Zandor::Behaviours {

// The kitchen's feeding game: the pet asks for a food by name, the child turns the row of
// plates with sideways swipes until that food stands on the centre plate and gives it with a
// tap or an upward swipe. Three levels of growing rows; after the last the pet's hunger is
// raised and the room returns to the main room. A pet that is not hungry will not eat.
class KitchenRoomBehaviour : public Engine::Component {
public:
    static constexpr const char* CodeEat = "Eat";
    static constexpr const char* CodeSpeak = "Speaking";
    static constexpr const char* CodeDeny = "Deny";

    // The pet shakes its head before it says it is not hungry.
    static constexpr double DenySeconds = 1.2;
    // The row's opening turn: a short pause, then one place per step.
    static constexpr double ShowDelay = 0.3;
    static constexpr double ShowStepSeconds = 0.4;
    // Swipes wait this long after every turn of the row, so that one turn ends before the next.
    static constexpr double MoveLockSeconds = 0.4;
    static constexpr double PlateSlideSeconds = 0.5;
    // From the bite to the pet's "yummy", and the pause after it.
    static constexpr double ChewSeconds = 2;
    static constexpr double AfterLikeSeconds = 1;
    static constexpr double NextLevelDelay = 1;
    // A request nobody answers with a plate is asked again after this long, in case the
    // child missed the word.
    static constexpr double AskAgainSeconds = 6;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    void SetupPool();
    void SetupItems();
    void SpawnFood(std::shared_ptr<Zandor::Data::KitchenFood> item);
    void OnSwipe(Trevam::Utils::SwipeType swipeType);
    void MoveFoodLeft();
    void MoveFoodRight();
    void EatFood();
    void CallNewFood();
    void CallForFood();
    void StopTalking();
    void LeaveKitchen();

    Engine::Routine Initialize();
    Engine::Routine AdjustPos();
    Engine::Routine ShowRoutine();
    Engine::Routine OnFinishEating();
    // Turns the row a place at a time until the given plate stands in the centre.
    Engine::Routine TurnToCentre(FoodElement* plate);
    Engine::Routine AskAgainLater();

    // Where the plate at a list index stands under parentFood.
    Engine::Vector3 PlacePosition(int index) const;

    std::shared_ptr<Engine::Template> prefabFood;
    Engine::Transform* parentFood = nullptr;
    Engine::Animator* petAnimator = nullptr;
    float posOffset = 3.5f;
    std::shared_ptr<Zandor::Data::KitchenFood> selectedFood;
    std::vector<FoodElement*> foods;
    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> itemsData;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<Zandor::Data::KitchenFood>>> poolFoodsSession;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<Zandor::Data::KitchenFood>>> poolFoodsLevel;
    int32_t selectedFoodIndex = 0;
    bool allowSwipe = false;
    int32_t currentLevel = 1;
    int32_t foodsToEatAmount = 0;
    // Shows the food asked for above the pet while it waits for it: a child who did not catch
    // the word sees it. A copy of the food's model is put inside it.
    Engine::GameObject* thoughtBubble = nullptr;
    // Taken from the data registry when the kitchen is created, unless it was given one.
    std::shared_ptr<Trevam::Data::KitchenData> kitchenDB;

private:
    // The arrays the two pools deal from: a pool shuffles its array in place.
    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> sessionFoods;
    std::vector<std::shared_ptr<Zandor::Data::KitchenFood>> levelFoods;

    void SetTrigger(const char* name);
    void SetSpeaking(bool speaking);
    void Log(const std::string& text) const;
    void PlayEffect(const Trevam::Audio::GameAudioClip* clip) const;
    // Says a line through the chat manager; with no chat manager there is no voice, and
    // whatever was to follow the line follows at once.
    void Say(std::shared_ptr<Engine::AudioClip> clip, void (KitchenRoomBehaviour::*then)());
    // One of several recordings of a line, uniformly; none when the list is empty.
    static std::shared_ptr<Engine::AudioClip> AnyOf(const std::vector<Trevam::Audio::GameAudioClip>& lines);
    // The room was left (the cancel button, a need bar, any room change): from then on the
    // kitchen does nothing more, so that nothing is awarded on the way out.
    bool LeftTheRoom() const;
    // The side plate both pressed and released on, when the gesture was a tap on one.
    FoodElement* TappedSidePlate() const;
    void ShowThought(bool show);

    // Numbers the requests, so that only an unanswered latest one is asked again.
    int requestCount = 0;
    // The row is turning to a tapped plate: other gestures wait until it stands in the centre.
    bool turning = false;
    Engine::GameObject* thoughtFood = nullptr;

    // Numbers the row's turns, so that only the latest one lifts the swipe lock.
    int moveCount = 0;
    // The right food has been given and the pet is busy with it: no second bite.
    bool eating = false;
    bool left = false;
    bool firstEnable = true;
    std::string room;
    Engine::Subscription swipe;
    // A spoken line's completion does nothing once the kitchen is gone.
    Engine::Lifetime lifetime;
};

} // namespace Zandor::Behaviours
