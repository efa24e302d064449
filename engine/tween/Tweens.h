#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Component;
class Graphic;
class SystemInstaller;
class Transform;

// Makes and plays tweens. Every tween made here starts on its own; its first step is in
// the frame after the one that made it, so a 0.5 s move made alongside a 0.5 s wait ends
// on the frame the wait resumes, exactly at its target. Tweens step in a frame system
// after Update, in the order they were made.
//
//   Tweens::Move(cup, place, 1.0)->OnComplete([] { ... });
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Move(cup, place, 1.0));
//   s->Insert(0.0, Tweens::Scale(cup, {1.1f, 1.1f, 1}, 0.5));
//   s->Insert(0.5, Tweens::Scale(cup, {1, 1, 1}, 0.5));
//
// A transform tween ends silently when its object is destroyed; Kill(transform) stops all
// tweens on it where they stand.
//
// Our own rather than Tweeny: what matters here is the engine's frame rules (first step
// the frame after, ending on the frame a wait of the same length resumes, ends set
// exactly, start values taken when a part of a sequence begins, kill by target, ending
// with the object), which a general tween library would have to be bent to; the curve
// itself is one line.
class Tweens {
public:
    // The host installs the frame systems once at start-up (first use installs them too).
    static void Install();
    // Drops every tween: for a host that clears the World to start afresh.
    static void Reset();

    // World position.
    static std::shared_ptr<PropertyTween<Vector3>> Move(Transform* transform, Vector3 to, double duration);
    static std::shared_ptr<PropertyTween<Vector3>> LocalMove(Transform* transform, Vector3 to,
                                                             double duration);
    static std::shared_ptr<PropertyTween<Vector3>> Scale(Transform* transform, Vector3 to, double duration);
    // The alpha of an image's (or a label's) colour. Its target is the widget:
    // Kill(image) stops its fades where they are.
    static std::shared_ptr<PropertyTween<float>> Fade(Graphic* graphic, float alpha, double duration);
    // Any value reached through a getter and a setter (an image's alpha, a colour, a
    // number); give it a target with SetTarget so that it can be killed and so that it
    // ends with its object.
    template <typename T>
    static std::shared_ptr<PropertyTween<T>>
    To(typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set, T to, double duration) {
        auto tween = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), to, duration);
        Play(tween);
        return tween;
    }
    static std::shared_ptr<Sequence> NewSequence();
    // Starts a tween made elsewhere.
    static void Play(std::shared_ptr<Tween> tween);

    // Kills the running tweens (not parts of sequences) whose target is `target`, where
    // they stand; returns how many.
    static int Kill(const void* target);
    // For a widget or other component as target, whichever class the caller holds it by.
    static int Kill(const Component* target) { return Kill(static_cast<const void*>(target)); }
    static void KillAll();
    static bool IsTweening(const void* target);
    static bool IsTweening(const Component* target) { return IsTweening(static_cast<const void*>(target)); }
    static size_t ActiveCount();

private:
    static SystemInstaller& Installer();
    static void Advance();
    static void DropDestroyed();
};

} // namespace Engine
