#pragma once
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Component;
class GameObject;

enum class LoopType {
    Restart, // every pass runs from the start value to the end value
    Yoyo,    // every other pass runs back, so the value swings to and fro
};

// A value changing over time on the engine clock. Tweens made by Tweens start on their own
// (their first step is in the frame after the one that made them, as a wait would); a
// tween added to a Sequence plays as part of it instead.
//
// A tween takes its start value when its first step runs, so that a part of a sequence that
// starts later begins from wherever the earlier parts left the value.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease value);
    // The number of passes in all; -1 loops forever.
    virtual Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called once, on the frame the tween reaches its end; not called for a killed tween.
    Tween& OnComplete(std::function<void()> callback);
    // The key Tweens::Kill(target) matches, and the object whose destruction ends the tween
    // silently. With a component given, the tween also ends when that component goes.
    Tween& SetTarget(const void* key, GameObject* owner, const Component* component = nullptr);

    // Stops the tween where it stands: the value keeps what the last step gave it.
    void Kill();
    bool IsActive() const { return !completed && !killed; }
    bool IsComplete() const { return completed; }
    bool IsKilled() const { return killed; }
    bool IsInSequence() const { return inSequence; }
    Ease GetEase() const { return ease; }
    const void* Target() const { return targetKey; }

    // One pass, in seconds.
    virtual double Duration() const = 0;
    // All passes; negative when the tween loops forever.
    double TotalDuration() const;

    // Shows the tween as it stands `elapsed` seconds after its start. Returns whether it is
    // still running afterwards. Driven by Tweens and by the sequence that holds the tween.
    bool Goto(double elapsed);
    // Ends the tween silently when its object is being destroyed. Runs before destroyed
    // objects are freed, so that a new object at a freed address is never taken for it.
    virtual void DropIfTargetDestroyed();

protected:
    Tween() = default;
    // Takes the start value; runs on the first step at or after the start.
    virtual void Begin() {}
    // Shows one pass at `passTime` seconds (0 to Duration()), played forwards or backwards.
    virtual void Render(double passTime, bool forward) = 0;
    bool HasBegun() const { return begun; }
    bool TargetGone() const;

private:
    friend class Sequence;
    friend class Tweens;

    Ease ease = DefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    const void* targetKey = nullptr;
    GameObject* owner = nullptr;
    const Component* component = nullptr;
    int64_t startNanos = 0;
    bool begun = false;
    bool completed = false;
    bool killed = false;
    bool inSequence = false;
};

} // namespace Engine
