#pragma once
#include <memory>
#include <utility>

namespace Engine {

// What a callback handed to someone else needs to know of its owner: whether it is still
// there. A callback wrapped by Guard does nothing once the Lifetime (a member of its owner)
// has gone; Watch lets code that calls out learn whether its own object went meanwhile.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    template <typename F> auto Guard(F callback) const {
        return [token = std::weak_ptr<const char>(token), callback = std::move(callback)](auto&&... args) {
            if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }
    std::weak_ptr<const char> Watch() const { return token; }

private:
    std::shared_ptr<const char> token = std::make_shared<const char>();
};

} // namespace Engine
