#include "Scripts/Utils/SwipeController.h"

#include "Scripts/Utils/ISwipeThrough.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

using Trevam::Utils::SwipeController;
ENGINE_COMPONENT(SwipeController, "SwipeController");

namespace Trevam::Utils {

namespace {
// Whether the object hit, or the nearest ancestor that says either way, lets swipes through.
bool LetsSwipesThrough(Engine::GameObject* hit) {
    for (Engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->Components())
            if (c->isActiveAndEnabled())
                if (const auto* through = dynamic_cast<const ISwipeThrough*>(c.get()))
                    return through->LetsSwipesThrough();
    return false;
}
} // namespace

void SwipeController::Fields(Engine::FieldVisitor& v) {
    v.Field("ignorePressOnWidgets", ignorePressOnWidgets);
}

bool SwipeController::IsTouchDown() const {
    return Engine::Input::GetMouseButtonDown(0);
}

bool SwipeController::IsTouchUp() const {
    return Engine::Input::GetMouseButtonUp(0);
}

Engine::Vector3 SwipeController::GetTouchPos() const {
    return Engine::Input::MousePosition();
}

void SwipeController::Update() {
    if (IsTouchDown()) {
        touchStartPos = GetTouchPos();
        touchStartTime = static_cast<float>(Engine::Time::TimeSinceStartup());
        const auto hit = Engine::EventSystem::Raycast(touchStartPos.XY());
        pressOnSwipeThrough = ignorePressOnWidgets && hit && LetsSwipesThrough(hit.gameObject);
        isTouching = !(ignorePressOnWidgets && hit) || pressOnSwipeThrough;
    }
    if (!isTouching) return;
    if (IsTouchUp()) {
        // Forgotten at once, so that a later release whose press was not ours (it began
        // on a widget, or before this room existed) is not taken for a second gesture.
        isTouching = false;
        const Engine::Vector3 displacement = GetTouchPos() - touchStartPos;
        const float duration = static_cast<float>(Engine::Time::TimeSinceStartup()) - touchStartTime;
        const SwipeType type = GetSwipeType(displacement, duration);
        // A tap there is the widget's own: it must not also count as a tap on the row.
        if (pressOnSwipeThrough && type == SwipeType::None) return;
        onSwipe.Invoke(type);
    }
}

SwipeType SwipeController::GetSwipeType(Engine::Vector3 displacement, float deltaTime) const {
    const float nx = std::abs(displacement.x) / static_cast<float>(Engine::Screen::Width());
    const float ny = std::abs(displacement.y) / static_cast<float>(Engine::Screen::Height());
    if (nx < minDisplacement && ny < minDisplacement) return SwipeType::None;
    // A release always comes a frame or more after its press; a zero duration still reads
    // as an infinitely fast stroke rather than as a division fault.
    const auto quick = [deltaTime](float share) { return deltaTime <= 0 || share / deltaTime > minSpeed; };
    if (nx >= ny) {
        if (!quick(nx)) return SwipeType::None;
        return displacement.x > 0 ? SwipeType::Right : SwipeType::Left;
    }
    if (!quick(ny)) return SwipeType::None;
    return displacement.y > 0 ? SwipeType::Up : SwipeType::Down;
}

} // namespace Trevam::Utils
