#pragma once
#include "engine/tween/Tween.h"

#include <algorithm>
#include <functional>

namespace Engine {

// A tween of one value reached through a getter and a setter, from wherever the value is
// when the tween starts to a given end. T needs a + b, a - b and a * float (float, Vector3).
template <typename T> class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T to, double duration)
        : get(std::move(get)), set(std::move(set)), to(to), duration(std::max(duration, 0.0)) {}

    double Duration() const override { return duration; }
    const T& StartValue() const { return from; }
    const T& EndValue() const { return to; }

protected:
    void Begin() override { from = get(); }

    void Render(double passTime, bool forward) override {
        double progress = duration > 0 ? std::clamp(passTime / duration, 0.0, 1.0) : 1.0;
        if (!forward) progress = 1.0 - progress;
        // The ends are set as given, not computed, so a move ends exactly at its target.
        if (progress >= 1.0)
            set(to);
        else if (progress <= 0.0)
            set(from);
        else
            set(from + (to - from) * ApplyEase(GetEase(), static_cast<float>(progress)));
    }

private:
    Getter get;
    Setter set;
    T from{};
    T to;
    double duration;
};

} // namespace Engine
