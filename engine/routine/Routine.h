#pragma once
#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class Component;
struct RoutineState;

// A resumable routine: a C++20 coroutine that waits for seconds, a frame, a condition
// or another routine. Create one by calling a function returning Routine; hand it to
// Component::StartCoroutine to run it, or co_await it inside another routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        auto h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it at once, as a child, and continues when it has ended.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// What a routine is waiting for.
enum class WaitKind : uint8_t { None, Seconds, Frame, Until, Child, Other };

struct Routine::promise_type {
    RoutineState* state = nullptr;       // set for the top routine started on a component
    promise_type* parent = nullptr;      // the routine awaiting this one as a child
    promise_type* child = nullptr;       // the child this one awaits
    bool done = false;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // The top routine of this chain (the one the scheduler tracks).
    RoutineState* Top();
};

// A routine started on a component, as the scheduler sees it.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;                 // outermost coroutine
    Routine::Handle current;             // innermost coroutine, the one to resume
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;               // frame in which the wait began
    double waitStart = 0;                // time at which a seconds wait began
    double waitSeconds = 0;
    std::function<bool()> until;
    std::shared_ptr<bool> otherDone;     // an awaited routine started elsewhere
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

// A handle to a started routine: it can be stopped and asked whether it has ended.
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(uint64_t id, std::shared_ptr<bool> done) : id(id), done(std::move(done)) {}
    uint64_t Id() const { return id; }
    bool IsDone() const { return !done || *done; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine& o) const { return id == o.id; }
    std::shared_ptr<bool> DoneFlag() const { return done; }

    // Awaiting a handle waits until that routine ends (or at once if it has).
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    uint64_t id = 0;
    std::shared_ptr<bool> done;
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace Engine
