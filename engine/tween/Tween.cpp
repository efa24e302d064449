#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops = count < 0 ? -1 : std::max(count, 1);
    loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const void* key, GameObject* object, const Component* comp) {
    targetKey = key;
    owner = object;
    component = comp;
    return *this;
}

void Tween::Kill() {
    killed = true;
}

double Tween::TotalDuration() const {
    const double pass = Duration();
    // A pass of no length cannot loop: it ends at once.
    if (pass <= 0) return 0;
    return loops < 0 ? -1 : pass * loops;
}

bool Tween::TargetGone() const {
    if (!owner) return false;
    if (!World::Instance().IsAlive(owner) || owner->IsDestroyed()) return true;
    if (!component) return false;
    for (auto& c : owner->Components())
        if (c.get() == component) return false;
    return true;
}

void Tween::DropIfTargetDestroyed() {
    if (IsActive() && TargetGone()) killed = true;
}

bool Tween::Goto(double elapsed) {
    if (!IsActive()) return false;
    if (TargetGone()) {
        killed = true;
        return false;
    }
    if (elapsed < 0) return true;
    if (!begun) {
        begun = true;
        Begin();
    }
    const double pass = Duration();
    const double total = TotalDuration();
    if (total >= 0 && FrameClock::Reached(elapsed, total)) {
        // The last pass of a yoyo with an even count runs backwards and ends at the start.
        const bool lastForward = loopType == LoopType::Restart || (std::max(loops, 1) - 1) % 2 == 0;
        Render(pass, lastForward);
        completed = true;
        if (onComplete) {
            auto callback = onComplete; // the callback may replace itself
            callback();
        }
        return false;
    }
    // A step that lands within the allowance of a turn counts as the turn itself, so the
    // value reaches each end exactly.
    const auto index = static_cast<int64_t>(std::floor((elapsed + FrameClock::Tolerance) / pass));
    const double passTime = std::max(0.0, elapsed - static_cast<double>(index) * pass);
    const bool forward = loopType == LoopType::Restart || index % 2 == 0;
    Render(passTime, forward);
    return true;
}

} // namespace Engine
