/*
 * Answers touches on the pet: a tap tickles it and a slow, long enough drag strokes it. The drag
 * handlers add up the path travelled and judge it when the finger lifts. A stroke starts the
 * hearts' countdown, which Update turns into height and fading until they are hidden again.
 */
#include "Scripts/Pet/PetTouch.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Utils/SwipeController.h"

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

ENGINE_COMPONENT(PetTouch, "PetTouch");

using Trevam::Audio::AudioManager;

void PetTouch::Fields(Engine::FieldVisitor& v) {
    v.Field("giggle", giggle);
    v.Field("laugh", laugh);
    v.Field("purr", purr);
    v.Field("hearts", hearts);
}

void PetTouch::Awake() {
    anim = gameObject()->GetComponentInParent<Engine::Animator>();
    onSwipeArea = gameObject()->GetComponentInParent<Trevam::Utils::SwipeController>() != nullptr;
    if (hearts) {
        heartsBaseY = hearts->transform()->localPosition.y;
        heartImages = hearts->GetComponentsInChildren<Engine::Image>(true);
        // The authored alphas, like the base height, are kept so that ShowHearts computes from
        // them each time instead of compounding earlier fades.
        for (auto* image : heartImages)
            heartAlphas.push_back(image->color.a);
        hearts->SetActive(false);
    }
}

void PetTouch::Trigger(const char* parameter) {
    if (anim && anim->HasParameter(parameter)) anim->SetTrigger(parameter);
}

void PetTouch::OnPointerClick(Engine::PointerEventData&) {
    Tickle();
}

void PetTouch::Tickle() {
    const double now = Engine::Time::TimeSinceStartup();
    // Old taps are dropped before counting, so LaughTaps taps must fall within one window.
    // Clearing them after a laugh makes the next laugh need a full new set.
    std::erase_if(taps, [now](double t) { return now - t > LaughWindowSeconds; });
    taps.push_back(now);
    const bool laughs = taps.size() >= LaughTaps;
    if (laughs) taps.clear();
    AudioManager::Instance()->Play(laughs ? laugh : giggle, EffectsChannel);
    Trigger(Anim_Tickle);
}

void PetTouch::OnBeginDrag(Engine::PointerEventData& e) {
    // Starts from where the finger went down, so the OnDrag call below also counts the stretch
    // covered before the drag was recognised.
    dragLast = Engine::Screen::PixelsToLogical(e.pressPosition);
    dragPoints = 0;
    dragBegan = Engine::Time::TimeSinceStartup();
    OnDrag(e);
}

void PetTouch::OnDrag(Engine::PointerEventData& e) {
    const auto at = Engine::Screen::PixelsToLogical(e.position);
    // Adds the length of the path rather than the distance from the start, so rubbing back and
    // forth counts in full.
    dragPoints += std::hypot(at.x - dragLast.x, at.y - dragLast.y);
    dragLast = at;
}

void PetTouch::OnEndDrag(Engine::PointerEventData& e) {
    OnDrag(e);
    if (onSwipeArea) return; // the row took it
    // The floor of a millisecond avoids dividing by zero when a drag begins and ends at the same
    // time reading.
    const double seconds = std::max(Engine::Time::TimeSinceStartup() - dragBegan, 1e-3);
    // A fast swipe is a child going somewhere else; a slow one is a stroke.
    if (dragPoints >= StrokeMinPoints && dragPoints / seconds <= StrokeMaxSpeed) Stroke();
}

void PetTouch::Stroke() {
    AudioManager::Instance()->Play(purr, EffectsChannel);
    Trigger(Anim_Stroke);
    if (!hearts) return;
    // Stroking again while hearts are still rising restarts them from the bottom at full strength.
    heartsLeft = HeartsSeconds;
    ShowHearts(0, 1);
    hearts->SetActive(true);
}

void PetTouch::ShowHearts(float risen, float alpha) {
    hearts->transform()->localPosition.y = heartsBaseY + HeartsRise * risen;
    for (size_t i = 0; i < heartImages.size(); ++i)
        heartImages[i]->color.a = heartAlphas[i] * alpha;
}

void PetTouch::Update() {
    if (heartsLeft <= 0 || !hearts) return;
    heartsLeft -= Engine::Time::DeltaTime();
    const double left = std::max(0.0, heartsLeft);
    // With half of HeartsSeconds left, risen is 0.5. Alpha stays at 1 until less than
    // HeartsFadeSeconds remains, then falls evenly to 0.
    const float risen = static_cast<float>(1 - left / HeartsSeconds);
    ShowHearts(risen, static_cast<float>(std::min(1.0, left / HeartsFadeSeconds)));
    if (heartsLeft <= 0) {
        hearts->SetActive(false);
        ShowHearts(0, 1);
    }
}
