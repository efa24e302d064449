#pragma once
#include <functional>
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
// and one removed during an Invoke is not called after its removal.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    void Add(Handler handler) { Subscribe(std::move(handler)); }
    // Returns a token for Unsubscribe.
    int Subscribe(Handler handler) {
        int id = nextId++;
        handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        for (auto& h : handlers)
            if (h.first == id) h.second = nullptr;
        std::erase_if(handlers, [id](auto& h) { return h.first == id; });
    }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        // Copy so that a handler that subscribes or clears does not invalidate the loop.
        auto snapshot = handlers;
        for (auto& [id, h] : snapshot) {
            if (!h || !Contains(id)) continue;
            h(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    bool Contains(int id) const {
        for (auto& h : handlers)
            if (h.first == id) return true;
        return false;
    }
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};

} // namespace Engine
