/*
 * Assembles one need bar from plain objects and wires its components into the StatusBar. The
 * object names are built from the given name, because tests look up animator triggers by them, as
 * in "frameHunger" or "starHunger".
 */
#include "NeedBarRig.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

NeedBarRig::NeedBarRig(const std::string& name, StatusBar::Status type, Engine::Transform* parent) {
    object = Engine::GameObject::Create("bar" + name, parent);
    auto* frameObject = Engine::GameObject::Create("frame" + name, object->transform());
    auto* sliderObject = Engine::GameObject::Create("slider", frameObject->transform());
    auto* starObject = Engine::GameObject::Create("star" + name, object->transform());
    frame = frameObject->AddComponent<Engine::Image>();
    animFrame = frameObject->AddComponent<Engine::Animator>();
    slider = sliderObject->AddComponent<Engine::Image>();
    slider->fillMethod = Engine::Image::FillMethod::Horizontal;
    slider->fillAmount = 0;
    animStar = starObject->AddComponent<Engine::Animator>();

    // The sprites have different names so that a test can tell which one is showing. The rig
    // shares their ownership.
    low = Engine::Sprite::Create("fill_low", 8, 8);
    med = Engine::Sprite::Create("fill_med", 8, 8);
    high = Engine::Sprite::Create("fill_high", 8, 8);
    normal = Engine::Sprite::Create("frame", 8, 8);
    selected = Engine::Sprite::Create("frame_selected", 8, 8);

    // Added after the parts it refers to. Under HudRig's inactive root it wakes only once the
    // fields below are set.
    bar = object->AddComponent<StatusBar>();
    bar->statusType = type;
    bar->slider = slider;
    bar->imgFrame = frame;
    bar->animFrame = animFrame;
    bar->animStar = animStar;
    bar->sprContentLow = low;
    bar->sprContentMed = med;
    bar->sprContentHigh = high;
    bar->sprDefault = normal;
    bar->sprSelected = selected;
}
