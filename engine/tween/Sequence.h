#pragma once
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine {

// Tweens played on one timeline. Parts are placed when added: appended after everything
// so far, joined to the start of the part added last, or inserted at a time. Parts that
// start at the same moment step in the order they were added, and a part that ends on a
// frame is finished before a later part on the same value takes its start value, so a
// scale up followed by a scale back starts the second exactly where the first ended.
//
// The timeline itself runs linearly; each part keeps its own ease. A sequence plays once
// and cannot change once it has started.
class Sequence : public Tween {
public:
    Sequence& Append(std::shared_ptr<Tween> part);
    Sequence& Join(std::shared_ptr<Tween> part);
    Sequence& Insert(double atTime, std::shared_ptr<Tween> part);

    double Duration() const override;
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) override;
    void DropIfTargetDestroyed() override;

protected:
    void Render(double passTime, bool forward) override;

private:
    bool Accepts(const std::shared_ptr<Tween>& part, const char* operation) const;
    void Place(double start, std::shared_ptr<Tween> part);

    struct Part {
        double start;
        std::shared_ptr<Tween> tween;
    };
    std::vector<Part> parts; // ordered by start, then by the order added
    double lastStart = 0;
};

} // namespace Engine
