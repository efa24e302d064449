#pragma once
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Events that must exist before any static object subscribes are constant-initialised
// (constinit) where the standard library's vector can be, which libc++ before 15 (the
// browser build's) cannot: there they are zero-initialised and then constructed with the
// other statics of their file.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#define ZANDOR_CONSTINIT_EVENT
#else
#define ZANDOR_CONSTINIT_EVENT constinit
#endif

namespace Engine {

// A multicast callback. Subscribers are kept in the order they were added and are
// called in that order; a handler added during an Invoke is first called by the next one,
// and one removed during an Invoke is not called after its removal. A listener holds the
// Subscription that Listen returns, so that its handler goes with it.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Listen(Handler handler) {
        const int id = Subscribe(std::move(handler));
        return Subscription([state = std::weak_ptr<State>(Shared()), id] {
            if (auto alive = state.lock()) Remove(*alive, id);
        });
    }

    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    void Add(Handler handler) { Subscribe(std::move(handler)); }
    // Returns a token for Unsubscribe.
    int Subscribe(Handler handler) {
        auto& s = *Shared();
        int id = s.nextId++;
        s.handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        if (state) Remove(*state, id);
    }
    void Clear() {
        if (state) state->handlers.clear();
    }
    bool Empty() const { return !state || state->handlers.empty(); }
    size_t Count() const { return state ? state->handlers.size() : 0; }

    void Invoke(Args... args) const {
        // Copy so that a handler that subscribes or clears does not invalidate the loop; the
        // state is held so that a handler may also end the event's owner.
        auto keep = state;
        if (!keep) return;
        auto snapshot = keep->handlers;
        for (auto& [id, h] : snapshot) {
            if (!h || !Contains(*keep, id)) continue;
            h(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct State {
        std::vector<std::pair<int, Handler>> handlers;
        int nextId = 1;
    };
    static void Remove(State& s, int id) {
        for (auto& h : s.handlers)
            if (h.first == id) h.second = nullptr;
        std::erase_if(s.handlers, [id](auto& h) { return h.first == id; });
    }
    static bool Contains(const State& s, int id) {
        for (auto& h : s.handlers)
            if (h.first == id) return true;
        return false;
    }
    // Made on the first subscription, so that an event can be a constant-initialised global.
    const std::shared_ptr<State>& Shared() {
        if (!state) state = std::make_shared<State>();
        return state;
    }
    std::shared_ptr<State> state;
};

} // namespace Engine
