/*
 * Places tweens on one timeline and steps them by handing each the time since its own start. Every
 * addition passes the same check, then goes into a list kept sorted by start, so stepping order
 * follows the timeline. The first step closes the sequence to further additions.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

bool Sequence::Accepts(const std::shared_ptr<Tween>& part, const char* operation) const {
    auto refuse = [operation](const char* why) {
        Log::Error(std::string("Sequence.") + operation + ": " + why);
        return false;
    };
    if (!part) return refuse("no tween given");
    if (part.get() == this) return refuse("a sequence cannot contain itself");
    if (HasBegun() || !IsActive()) return refuse("the sequence has already started");
    if (part->inSequence) return refuse("the tween already belongs to a sequence");
    // A tween already playing on its own still passes until its first step, because only that step
    // sets begun.
    if (part->begun || !part->IsActive()) return refuse("the tween has already started on its own");
    if (part->TotalDuration() < 0) return refuse("a tween that loops forever has no end to place after it");
    return true;
}

void Sequence::Place(double start, std::shared_ptr<Tween> part) {
    part->inSequence = true;
    lastStart = start;
    // The upper bound lands after equal starts: adding a part at 0 to starts 0 and 1 puts it
    // between them.
    auto at = std::upper_bound(parts.begin(), parts.end(), start,
                               [](double s, const Part& p) { return s < p.start; });
    parts.insert(at, Part{start, std::move(part)});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> part) {
    // The end of the longest part counts, not that of the part added last.
    if (Accepts(part, "Append")) Place(Duration(), std::move(part));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> part) {
    if (Accepts(part, "Join")) Place(lastStart, std::move(part));
    return *this;
}

Sequence& Sequence::Insert(double atTime, std::shared_ptr<Tween> part) {
    if (Accepts(part, "Insert")) Place(std::max(atTime, 0.0), std::move(part));
    return *this;
}

double Sequence::Duration() const {
    double end = 0;
    for (auto& p : parts)
        end = std::max(end, p.start + p.tween->TotalDuration());
    return end;
}

Tween& Sequence::SetLoops(int, LoopType) {
    Log::Error("Sequence.SetLoops: a sequence plays once; loop its parts instead");
    return *this;
}

void Sequence::DropIfTargetDestroyed() {
    Tween::DropIfTargetDestroyed();
    for (auto& p : parts)
        p.tween->DropIfTargetDestroyed();
}

void Sequence::Render(double passTime, bool) {
    // A part whose start lies ahead gets a negative time, which Goto ignores without taking a
    // start value.
    for (auto& p : parts)
        p.tween->Goto(passTime - p.start);
}

} // namespace Engine
