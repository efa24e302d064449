/*
 * Eases a fill image towards a stored target and times the warning pulses. UpdateValue only
 * records the target; FixedUpdate then moves the fill, has UpdateBar choose the matching sprite
 * and counts towards the next pulse. Taps go separately, from OnClick to the callback given to
 * Init.
 */
#include "Scripts/Pet/StatusBar.h"

#include "Scripts/Behaviours/UI/FillEasing.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MethodTable.h"
#include "engine/ui/Image.h"

#include <algorithm>

ENGINE_COMPONENT(StatusBar, "StatusBar");

void StatusBar::Fields(Engine::FieldVisitor& v) {
    v.Field("animFrame", animFrame);
    v.Field("animStar", animStar);
    v.Field("imgFrame", imgFrame);
    v.Field("slider", slider);
    v.Field("statusType", statusType);
    v.Field("sprDefault", sprDefault);
    v.Field("sprSelected", sprSelected);
    v.Field("sprContentHigh", sprContentHigh);
    v.Field("sprContentMed", sprContentMed);
    v.Field("sprContentLow", sprContentLow);
}

void StatusBar::Methods(Engine::MethodTable& m) {
    m.Method("OnClick", [this] { OnClick(); });
}

void StatusBar::FixedUpdate() {
    const float dt = Engine::Time::FixedDeltaTime();

    if (slider && slider->fillAmount != targetValue) {
        slider->fillAmount =
            Zandor::UI::Elements::FillEasing::Step(slider->fillAmount, targetValue, dt * updateSpeed);
        UpdateBar(slider->fillAmount, 1, warnTreshold);
    }

    // The warning follows the need itself, not the bar still easing towards it; while the
    // need is high the count waits rather than starting over.
    const char* pulse = nullptr;
    // A target up to 0.25 pulses red, above that up to 0.75 yellow, so a need of 60 (0.6) is
    // yellow. Both colours share one count: crossing between them does not restart it.
    if (targetValue <= warnTreshold)
        pulse = Anim_PulseRed;
    else if (targetValue <= 1 - warnTreshold)
        pulse = Anim_PulseYellow;
    if (!pulse) return;
    conWarn += dt;
    if (conWarn >= warnInterval) {
        Animate(pulse);
        conWarn = 0;
    }
}

void StatusBar::Init(OnClickStatus callback) {
    onClickStatus = std::move(callback);
}

void StatusBar::OnClick() {
    // A tap before Init is dropped, since calling an empty std::function would throw.
    if (onClickStatus) onClickStatus(statusType);
}

void StatusBar::UpdateValue(float target) {
    // The need comes in percent: 50 becomes 0.5, while 2 gives 0.02 and is raised to 0.075, which
    // keeps a sliver of fill.
    targetValue = std::max(target / 100.0f, minSliderValue);
}

// A value on a limit takes the fuller picture: with max 1 and warn 0.25, 0.25 is Med and 0.75 is
// High.
void StatusBar::UpdateBar(float value, float max, float warn) {
    if (!slider) return;
    if (value < warn)
        slider->sprite = sprContentLow;
    else if (value < max - warn)
        slider->sprite = sprContentMed;
    else
        slider->sprite = sprContentHigh;
}

void StatusBar::ToggleSelectedState(bool doSelected) {
    if (imgFrame) imgFrame->sprite = doSelected ? sprSelected : sprDefault;
}

void StatusBar::Animate(const std::string& animTrigger) {
    if (animFrame) animFrame->SetTrigger(animTrigger);
}

void StatusBar::ShowStar() {
    if (animStar) animStar->SetTrigger(Anim_Star);
}
