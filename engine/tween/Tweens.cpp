/*
 * Builds tweens over transforms and graphics and steps them from one shared list. A factory given
 * a real object ends in Play, which stamps the start time and adds the tween to that list. After
 * each update the list is walked, engine time becomes elapsed seconds for Goto, and ended tweens
 * are swept out. A second pass at the end of the frame drops tweens whose objects were destroyed.
 * Killing only marks a tween and leaves its removal to these sweeps.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/SystemInstaller.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<std::shared_ptr<Tween>>& Running() {
    static std::vector<std::shared_ptr<Tween>> running;
    return running;
}

// A tween placed in a sequence counts as finished here, so the list lets go of it and only the
// sequence steps it.
bool Finished(const std::shared_ptr<Tween>& t) {
    return t->IsInSequence() || !t->IsActive();
}

// A tween asked for with nothing to act on: the caller gets a tween that has already
// ended, so that chained calls stay harmless.
template <typename T> std::shared_ptr<PropertyTween<T>> Refused(const char* operation, const char* missing) {
    Log::Error(std::string("Tweens.") + operation + ": no " + missing + " given");
    auto tween = std::make_shared<PropertyTween<T>>([] { return T{}; }, [](const T&) {}, T{}, 0);
    // It was never played, so it is in no list, and being killed it is also refused as a part of a
    // sequence.
    tween->Kill();
    return tween;
}

std::shared_ptr<PropertyTween<Vector3>> OnTransform(Transform* t, PropertyTween<Vector3>::Getter get,
                                                    PropertyTween<Vector3>::Setter set, Vector3 to,
                                                    double duration) {
    auto tween = Tweens::To<Vector3>(std::move(get), std::move(set), to, duration);
    tween->SetTarget(t, t->gameObject());
    return tween;
}
} // namespace

SystemInstaller& Tweens::Installer() {
    static SystemInstaller installer([] {
        World::Instance().AddSystem(World::Phase::AfterUpdate, [] { Tweens::Advance(); });
        // Before the World frees the objects destroyed this frame.
        World::Instance().AddSystem(World::Phase::EndOfFrame, [] { Tweens::DropDestroyed(); });
    });
    return installer;
}

void Tweens::Install() {
    Installer().Install();
}

void Tweens::Reset() {
    Running().clear();
}

void Tweens::Play(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    Installer().EnsureInstalled();
    // Elapsed time is measured from this stamp, so playing a tween again would restart its count.
    tween->startNanos = Time::NowNanos();
    Running().push_back(std::move(tween));
}

std::shared_ptr<PropertyTween<Vector3>> Tweens::Move(Transform* t, Vector3 to, double duration) {
    if (!t) return Refused<Vector3>("Move", "transform");
    return OnTransform(
        t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}

std::shared_ptr<PropertyTween<Vector3>> Tweens::LocalMove(Transform* t, Vector3 to, double duration) {
    if (!t) return Refused<Vector3>("LocalMove", "transform");
    return OnTransform(
        t, [t] { return t->localPosition; }, [t](const Vector3& v) { t->localPosition = v; }, to, duration);
}

std::shared_ptr<PropertyTween<Vector3>> Tweens::Scale(Transform* t, Vector3 to, double duration) {
    if (!t) return Refused<Vector3>("Scale", "transform");
    return OnTransform(
        t, [t] { return t->localScale; }, [t](const Vector3& v) { t->localScale = v; }, to, duration);
}

std::shared_ptr<PropertyTween<float>> Tweens::Fade(Graphic* g, float alpha, double duration) {
    if (!g) return Refused<float>("Fade", "image");
    auto tween =
        To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration);
    // The key is the Component address, the same conversion Kill and IsTweening apply, so they
    // match whichever class the caller holds the widget by.
    tween->SetTarget(static_cast<const Component*>(g), g->gameObject(), g);
    return tween;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // Playing starts at once, so parts have to be added before the first step, normally in the
    // frame that made the sequence.
    Play(sequence);
    return sequence;
}

void Tweens::Advance() {
    const int64_t now = Time::NowNanos();
    // Tweens started by a completion callback take their first step next frame.
    auto batch = Running();
    // Walking a copy keeps the loop valid when a callback adds to the list, and keeps each tween
    // alive while it steps.
    for (auto& t : batch) {
        // Checked at each turn, since a callback earlier in the batch may have killed this tween.
        if (Finished(t)) continue;
        const int64_t since = now - t->startNanos;
        if (since <= 0) continue; // made this frame
        t->Goto(static_cast<double>(since) / 1e9);
    }
    // Sweeps the live list rather than the copy, so tweens added by callbacks stay.
    std::erase_if(Running(), Finished);
}

void Tweens::DropDestroyed() {
    for (auto& t : Running())
        t->DropIfTargetDestroyed();
    std::erase_if(Running(), Finished);
}

// Entries are marked but not erased, so a completion callback may call this during a step. A null
// target matches tweens that were given none.
int Tweens::Kill(const void* target) {
    int killed = 0;
    for (auto& t : Running())
        if (!Finished(t) && t->Target() == target) {
            t->Kill();
            ++killed;
        }
    return killed;
}

void Tweens::KillAll() {
    for (auto& t : Running())
        t->Kill();
}

bool Tweens::IsTweening(const void* target) {
    return std::any_of(Running().begin(), Running().end(),
                       [target](auto& t) { return !Finished(t) && t->Target() == target; });
}

// Killed tweens awaiting the sweep are left out, as are parts of sequences.
size_t Tweens::ActiveCount() {
    return static_cast<size_t>(
        std::count_if(Running().begin(), Running().end(), [](auto& t) { return !Finished(t); }));
}

} // namespace Engine
