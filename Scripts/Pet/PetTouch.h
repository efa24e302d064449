#pragma once
#include "Scripts/Utils/ISwipeThrough.h"

#include "engine/audio/AudioClip.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Image;
} // namespace Engine

// What the pet does when it is touched: a tap tickles it (a giggle and the trigger
// "Tickle"), quick taps one after another make it laugh, and a slow stroke across it makes
// it purr and shows hearts (the trigger "Stroke"). Its sounds go on the effects channel, so
// a line the pet is saying goes on, and a touch never counts as an answer. Where the pet
// stands on a swipe area (the kitchen's row of plates) a drag across it is the row's swipe,
// not a stroke, and only its taps are the pet's.
class PetTouch : public Engine::Component,
                 public Trevam::Utils::ISwipeThrough,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    static constexpr const char* Anim_Tickle = "Tickle";
    static constexpr const char* Anim_Stroke = "Stroke";
    static constexpr int EffectsChannel = 0;

    // Taps this close together, LaughTaps of them, make a laugh instead of a giggle.
    static constexpr double LaughWindowSeconds = 1.2;
    static constexpr size_t LaughTaps = 3;
    // A stroke goes at least this far across the pet, no faster than StrokeMaxSpeed.
    static constexpr float StrokeMinPoints = 60;
    static constexpr float StrokeMaxSpeed = 900; // points a second
    static constexpr double HeartsSeconds = 1.5;
    static constexpr float HeartsRise = 70; // points over HeartsSeconds
    // The hearts fade out over the last part of their rise.
    static constexpr double HeartsFadeSeconds = 0.6;

    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    bool LetsSwipesThrough() const override { return onSwipeArea; }

    void Tickle();
    void Stroke();

    std::shared_ptr<Engine::AudioClip> giggle, laugh, purr;
    Engine::GameObject* hearts = nullptr;
    Engine::Animator* anim = nullptr;

private:
    void Trigger(const char* parameter);
    void ShowHearts(float risen, float alpha);

    std::vector<double> taps;
    Engine::Vector2 dragLast;
    float dragPoints = 0;
    double dragBegan = 0;
    double heartsLeft = 0;
    float heartsBaseY = 0;
    std::vector<Engine::Image*> heartImages;
    std::vector<float> heartAlphas; // each heart's own opacity, which the fade scales
    bool onSwipeArea = false;
};
