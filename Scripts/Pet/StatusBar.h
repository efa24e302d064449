#pragma once
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class Image;
class MethodTable;
} // namespace Engine

// One need bar of the HUD: eases its fill towards the need, picks the fill picture by how
// full it is, pulses while the need is low, shows the daily-reward star and reports taps.
class StatusBar : public Engine::Component {
public:
    enum class Status : int32_t {
        Social = 0,
        Hunger = 1,
        Bathroom = 2,
        Fun = 3,
    };
    // The four needs in the order the game goes through them: social, hunger, bathroom, fun.
    static constexpr std::array Needs{Status::Social, Status::Hunger, Status::Bathroom, Status::Fun};
    using OnClickStatus = std::function<void(Status)>;

    static constexpr const char* Anim_Star = "Show";
    static constexpr const char* Anim_Jump = "Jump";
    static constexpr const char* Anim_PulseRed = "PulseRed";
    static constexpr const char* Anim_PulseYellow = "PulseYellow";
    static constexpr const char* Anim_PulseGreen = "PulseGreen";
    static constexpr float updateSpeed = 0.4f;
    static constexpr float minSliderValue = 0.075f;
    static constexpr float warnTreshold = 0.25f;
    static constexpr float warnInterval = 10;

    void FixedUpdate() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    void Init(OnClickStatus callback);
    void OnClick();
    void UpdateValue(float target);
    void UpdateBar(float value, float max, float warn);
    void ToggleSelectedState(bool doSelected);
    void Animate(const std::string& animTrigger);
    void ShowStar();

    Status StatusType() const { return statusType; }

    Engine::Animator* animFrame = nullptr;
    Engine::Animator* animStar = nullptr;
    Engine::Image* imgFrame = nullptr;
    Engine::Image* slider = nullptr;
    Status statusType = Status::Social;
    std::shared_ptr<Engine::Sprite> sprDefault;
    std::shared_ptr<Engine::Sprite> sprSelected;
    std::shared_ptr<Engine::Sprite> sprContentHigh;
    std::shared_ptr<Engine::Sprite> sprContentMed;
    std::shared_ptr<Engine::Sprite> sprContentLow;
    OnClickStatus onClickStatus;
    float targetValue = 0;
    float conWarn = 0;
};

template <> struct Engine::EnumNames<StatusBar::Status> {
    static constexpr std::array names{"Social", "Hunger", "Bathroom", "Fun"};
};
