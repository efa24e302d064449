#pragma once
#include <functional>
#include <utility>

namespace Engine {

// A listener's hold on an event: the handler stays subscribed as long as the subscription
// lives, and is removed when it goes (or is reset), also if the event has gone first.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : cancel(std::exchange(other.cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel = std::exchange(other.cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now.
    void Reset() {
        if (auto done = std::exchange(cancel, nullptr)) done();
    }
    explicit operator bool() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

} // namespace Engine
