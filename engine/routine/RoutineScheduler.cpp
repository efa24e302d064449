/*
 * Drives coroutines from their first step to their destruction. Start stores a state and steps it
 * at once; ResumeAll later steps those whose wait Ready accepts, and Step passes a routine that is
 * done, stopped or failed on to Finish. Finish destroys the coroutine frame but leaves the entry
 * in place, and Compact removes such entries once the outermost ResumeAll has ended. The vectors
 * routines and doneFlags are parallel: index i must mean the same routine in both.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->owner = owner;
    state->top = routine.Release();
    state->current = state->top;
    state->top.promise().state = state.get();
    auto done = std::make_shared<bool>(false);
    Coroutine handle(state->id, done);
    // The state is on the heap, so raw stays good after the move and when the vector grows. The
    // entry is stored before Step because Finish looks it up to set the done flag, even if the
    // routine ends in this first step.
    auto* raw = state.get();
    routines.push_back(std::move(state));
    doneFlags.push_back(done);
    Step(*raw);
    return handle;
}

void RoutineScheduler::Step(RoutineState& state) {
    state.running = true;
    // Cleared so that the resumed body has to set a new wait; Ready answers false for None.
    state.wait = WaitKind::None;
    try {
        state.current.resume();
        // An error inside a child is kept by its promise; surface it here.
        for (auto* p = &state.current.promise(); p; p = p->child)
            if (p->error) std::rethrow_exception(p->error);
        if (state.top.promise().error) std::rethrow_exception(state.top.promise().error);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an error: ") + e.what());
        state.stopRequested = true;
    }
    state.running = false;
    if (state.top.promise().done || state.stopRequested) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    // Set first, so that a nested Finish set off by destroying the frame returns at once.
    state.finished = true;
    state.until = nullptr;
    state.otherDone.reset();
    if (state.top) state.top.destroy();
    state.top = {};
    state.current = {};
    for (size_t i = 0; i < routines.size(); ++i)
        if (routines[i].get() == &state) *doneFlags[i] = true;
}

bool RoutineScheduler::Ready(const RoutineState& state) const {
    if (state.finished || state.running) return false;
    // A wait begun in frame 10 is refused during frame 10 and can first pass in frame 11.
    if (state.waitFrame >= Time::FrameCount()) return false;
    switch (state.wait) {
    case WaitKind::Seconds:
        return Time::Reached(Time::TimeSinceStartup() - state.waitStart, state.waitSeconds);
    case WaitKind::Frame: return true;
    case WaitKind::Until: return !state.until || state.until();
    case WaitKind::Other: return !state.otherDone || *state.otherDone;
    default: return false;
    }
}

void RoutineScheduler::ResumeAll() {
    ++resuming;
    // Taken before the loop, so routines started during this pass wait for the next one: with 3
    // entries, a fourth lands at index 3 and is not visited. It has already had its first step in
    // Start.
    const size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        auto& state = *routines[i];
        if (Ready(state)) Step(state);
    }
    --resuming;
    if (resuming == 0) Compact();
}

void RoutineScheduler::Stop(const Coroutine& handle) {
    for (auto& st : routines) {
        if (st->id != handle.Id() || st->finished) continue;
        // A running routine is on the call stack, so its frame cannot be destroyed here; Step sees
        // the flag when resume returns and finishes it then.
        if (st->running) st->stopRequested = true;
        else Finish(*st);
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    for (size_t i = 0; i < routines.size(); ++i) {
        auto& st = *routines[i];
        if (st.owner != owner || st.finished) continue;
        if (st.running) st.stopRequested = true;
        else Finish(st);
    }
}

void RoutineScheduler::Compact() {
    for (size_t i = 0; i < routines.size();) {
        if (routines[i]->finished && !routines[i]->running) {
            routines.erase(routines.begin() + static_cast<long>(i));
            doneFlags.erase(doneFlags.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void RoutineScheduler::Clear() {
    for (auto& st : routines)
        if (!st->finished) {
            st->running = false;
            Finish(*st);
        }
    routines.clear();
    doneFlags.clear();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(), [](auto& s) { return !s->finished; }));
}

} // namespace Engine
