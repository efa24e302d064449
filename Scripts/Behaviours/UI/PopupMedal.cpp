/*
 * Shows a medal by switching on its own object and starting a coroutine that sets the picture,
 * waits, and switches the object off again.
 */
#include "Scripts/Behaviours/UI/PopupMedal.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using Zandor::Behaviours::PopupMedal;
ENGINE_COMPONENT(PopupMedal, "PopupMedal");

namespace Zandor::Behaviours {

void PopupMedal::Fields(Engine::FieldVisitor& v) {
    v.Field("imgMedal", imgMedal);
    v.Field("sprMedals", sprMedals);
}

void PopupMedal::Show(std::shared_ptr<Engine::Sprite> medalSpr) {
    gameObject()->SetActive(true);
    // A second medal gets its own full time on screen.
    if (routineShow) StopCoroutine(routineShow);
    // Were the earlier routine left running, a second medal shown at 2 s would vanish at 3 s
    // instead of 5 s.
    routineShow = StartCoroutine(ShowRoutine(std::move(medalSpr)));
}

// The sprite is taken by value, so the coroutine's frame holds its own reference however late its
// body runs.
Engine::Routine PopupMedal::ShowRoutine(std::shared_ptr<Engine::Sprite> medalSpr) {
    if (imgMedal) imgMedal->sprite = std::move(medalSpr);
    co_await Engine::WaitForSeconds(ShowSeconds);
    gameObject()->SetActive(false);
}

} // namespace Zandor::Behaviours
