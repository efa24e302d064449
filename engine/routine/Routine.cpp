/*
 * Links coroutines into parent and child chains and records what a chain is waiting for. Awaiting
 * a Routine runs it at once as a child; awaiting one of the wait types fills in the RoutineState
 * shared by the chain, with current naming the coroutine to resume. When a child ends, current
 * goes back to its parent.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"

#include <stdexcept>

namespace Engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

RoutineState* Routine::promise_type::Top() {
    // Only the outermost promise carries the state, so the result is null while the chain has not
    // been started on a component.
    promise_type* p = this;
    while (p->parent) p = p->parent;
    return p->state;
}

namespace {
// A child started inside its parent's await must not hand control back to the parent
// from its final suspension: the parent is still inside await_suspend.
thread_local Routine::promise_type* inlineChild = nullptr;

RoutineState& StateOf(Routine::Handle h) {
    auto* state = h.promise().Top();
    if (!state) throw std::logic_error("a routine must be started with StartCoroutine before it can wait");
    return *state;
}

void BeginWait(Routine::Handle h, WaitKind kind) {
    auto& st = StateOf(h);
    st.wait = kind;
    // h may be a nested child, so the scheduler resumes the coroutine that is waiting, not the top
    // one.
    st.current = h;
    st.waitFrame = Time::FrameCount();
    st.waitStart = Time::TimeSinceStartup();
}
} // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    // A child that ends after an earlier suspension passes control straight to its parent. One
    // that ends inside its first resume returns a no-op instead, so that resume returns to
    // Routine::await_suspend.
    if (p.parent && inlineChild != &p) {
        auto* parent = p.parent;
        parent->child = nullptr;
        if (auto* st = parent->Top()) st->current = Handle::from_promise(*parent);
        return Handle::from_promise(*parent);
    }
    return std::noop_coroutine();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle.promise();
    child.parent = &parent.promise();
    parent.promise().child = &child;
    // Saved because these calls nest: if A awaits B and B awaits C, B must be marked as inline
    // again once C's resume returns.
    auto* previous = inlineChild;
    inlineChild = &child;
    handle.resume();
    inlineChild = previous;
    // The child ended without suspending, so the link is undone and false lets the parent carry on
    // at once. Its error, if there is one, surfaces at the parent's co_await.
    if (child.done) {
        parent.promise().child = nullptr;
        if (auto* st = parent.promise().Top()) st->current = parent;
        if (child.error) std::rethrow_exception(child.error);
        return false;
    }
    return true;
}

void Coroutine::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Other);
    // Shares the other routine's flag, so its end shows here without a link between the two
    // chains.
    StateOf(h).otherDone = done;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Seconds);
    StateOf(h).waitSeconds = seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Frame); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Until);
    StateOf(h).until = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Until);
    // The lambda holds its own copy of the predicate, so it does not depend on how long this
    // awaiter lives.
    auto p = predicate;
    StateOf(h).until = [p] { return !p(); };
}

} // namespace Engine
