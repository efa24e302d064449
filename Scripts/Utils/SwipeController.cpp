#include "Scripts/Utils/SwipeController.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <cmath>

using Trevam::Utils::SwipeController;
ENGINE_COMPONENT(SwipeController, "SwipeController");

namespace Trevam::Utils {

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
        isTouching = !(ignorePressOnWidgets && Engine::EventSystem::Raycast(touchStartPos.XY()));
    }
    if (!isTouching) return;
    if (IsTouchUp()) {
        // Forgotten at once, so that a later release whose press was not ours (it began
        // on a widget, or before this room existed) is not taken for a second gesture.
        isTouching = false;
        const Engine::Vector3 displacement = GetTouchPos() - touchStartPos;
        const float duration = static_cast<float>(Engine::Time::TimeSinceStartup()) - touchStartTime;
        onSwipe.Invoke(GetSwipeType(displacement, duration));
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
