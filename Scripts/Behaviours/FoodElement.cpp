/*
 * Puts a food's model on its plate, moves the plate along the row and plays the bite. Init creates
 * the model under the plate's own transform, so it travels with the plate at each MoveTo.
 * EatAnimation lifts and shrinks the model alone and leaves its removal to a delayed routine.
 */
#include "Scripts/Behaviours/FoodElement.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(FoodElement, "FoodElement");

void FoodElement::Fields(Engine::FieldVisitor& v) {
    v.Field("eatRise", eatRise);
}

void FoodElement::Init(std::string foodId, std::shared_ptr<Engine::Template> obj) {
    id = std::move(foodId);
    myTransform = transform();
    if (!obj) {
        // The plate still plays its part in the row; the child just sees it empty.
        Engine::Log::Warning("FoodElement: the food \"" + id + "\" has no model to put on its plate");
        return;
    }
    foodObj = Engine::GameObject::Instantiate(*obj, myTransform);
}

void FoodElement::MoveTo(Engine::Vector3 newPos, float duration) {
    if (!myTransform) myTransform = transform();
    // A slide still under way from the last turn would otherwise drag the plate back.
    Engine::Tweens::Kill(myTransform);
    // The value of duration only chooses between slide and jump; a slide takes MoveSeconds.
    if (duration > 0)
        Engine::Tweens::LocalMove(myTransform, newPos, MoveSeconds);
    else
        myTransform->localPosition = newPos;
}

void FoodElement::EatAnimation() {
    if (eaten) return;
    // Set before the model check, so an empty plate also counts as eaten.
    eaten = true;
    if (!foodObj) return;
    auto* food = foodObj->transform();
    Engine::Tweens::LocalMove(food, food->localPosition + Engine::Vector3(0, eatRise, 0), RiseSeconds);
    Engine::Tweens::Scale(food, Engine::Vector3::Zero(), ShrinkSeconds);
    StartCoroutine(DestroyObjLater());
}

Engine::Routine FoodElement::DestroyObjLater() {
    // 2.7 s outlasts the 2 s shrink, so the tweens end before their target is destroyed.
    co_await Engine::WaitForSeconds(DestroyDelay);
    DestroyObj();
}

void FoodElement::DestroyObj() {
    if (foodObj && Engine::World::Instance().IsAlive(foodObj)) Engine::GameObject::Destroy(foodObj);
    foodObj = nullptr;
}
