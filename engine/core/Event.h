#pragma once
#include <functional>
#include <vector>

namespace Engine {

// A multicast callback. Subscribers are kept in the order they were added and are
// called in that order; a handler added during an Invoke is first called by the next one.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator+=(Handler handler) {
        handlers.push_back(std::move(handler));
        return *this;
    }
    void Add(Handler handler) { handlers.push_back(std::move(handler)); }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        // Copy so that a handler that subscribes or clears does not invalidate the loop.
        auto snapshot = handlers;
        for (auto& h : snapshot)
            if (h) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<Handler> handlers;
};

} // namespace Engine
