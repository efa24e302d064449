#pragma once
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace Engine {
class FieldVisitor;
}

// One plate of the kitchen's row, with a copy of its food's model on it. The plate keeps
// its place in the row (and its food's id) after the pet has eaten from it.
class FoodElement : public Engine::Component {
public:
    // How long a plate takes to slide to its next place in the row.
    static constexpr double MoveSeconds = 0.5;
    // The bite: the food rises a little while it shrinks away, and goes once it is gone.
    static constexpr double RiseSeconds = 0.5;
    static constexpr double ShrinkSeconds = 2;
    static constexpr double DestroyDelay = 2.7;

    void Fields(Engine::FieldVisitor& v) override;

    void Init(std::string id, std::shared_ptr<Engine::Template> obj);
    // Slides to newPos when duration is above 0, else jumps there (the plate that wraps
    // round from one end of the row to the other).
    void MoveTo(Engine::Vector3 newPos, float duration = 0);
    void EatAnimation();
    void DestroyObj();

    // The pet has eaten this plate's food (its model may still be shrinking away).
    bool IsEaten() const { return eaten; }

    std::string id;
    Engine::GameObject* foodObj = nullptr;
    Engine::Transform* myTransform = nullptr;
    // How far the food rises as it is eaten, in the plate's local units.
    float eatRise = 0.008f;

private:
    Engine::Routine DestroyObjLater();

    bool eaten = false;
};
