#pragma once
#include "Scripts/Data/Records/TrophyData.h"

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class Animator;
class FieldVisitor;
class Image;
} // namespace Engine

namespace Zandor::UI::Elements {

// One trophy of the HUD's trophy row: its shadow until the experience total reaches its
// threshold, then its unlock animation.
class TrophyElement : public Engine::Component {
public:
    static constexpr const char* TriggerUnlock = "Unlock";

    void Fields(Engine::FieldVisitor& v) override;

    void Init(std::shared_ptr<Zandor::Data::TrophyData> data);
    void CheckVisibility();

    Engine::Image* imgIcon = nullptr;
    Engine::Image* imgShadow = nullptr;
    std::shared_ptr<Zandor::Data::TrophyData> data;
    Engine::Animator* anim = nullptr; // its own animator, taken by Init

private:
    Engine::Subscription levelShown;
};

} // namespace Zandor::UI::Elements
