/*
 * Puts a medal's picture in one image and controls a second image as its mask, which SetMedal
 * switches on or off whole and SetMaskAmp fills in part.
 */
#include "Scripts/Behaviours/UI/MedalElement.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

ENGINE_COMPONENT(MedalElement, "MedalElement");

void MedalElement::Fields(Engine::FieldVisitor& v) {
    v.Field("imgMedal", imgMedal);
    v.Field("imgMask", imgMask);
}

void MedalElement::SetMedal(std::shared_ptr<Engine::Sprite> spr, bool isEnabled) {
    if (imgMedal) imgMedal->sprite = std::move(spr);
    // An enabled medal switches off the mask's whole object, so the fill amount shows only while
    // isEnabled was last false.
    if (imgMask) imgMask->gameObject()->SetActive(!isEnabled);
}

void MedalElement::SetMaskAmp(float amp) {
    if (imgMask) imgMask->fillAmount = std::clamp(amp, 0.0f, 1.0f);
}
