/*
 * Fills a trophy's two images from its record and triggers its unlock animation once the shown
 * level reaches the record's threshold. Init comes first, since it supplies the record and the
 * animator that CheckVisibility needs; after that, the GUI manager's level event repeats the
 * check.
 */
#include "Scripts/Behaviours/UI/TrophyElement.h"

#include "Scripts/Managers/GUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

using Zandor::UI::Elements::TrophyElement;
ENGINE_COMPONENT(TrophyElement, "TrophyElement");

namespace Zandor::UI::Elements {

using Zandor::Managers::GUIManager;

void TrophyElement::Fields(Engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("imgShadow", imgShadow);
}

void TrophyElement::Init(std::shared_ptr<Zandor::Data::TrophyData> trophy) {
    data = std::move(trophy);
    anim = GetComponent<Engine::Animator>();
    if (data) {
        if (imgIcon) imgIcon->sprite = data->spriteMain;
        if (imgShadow) imgShadow->sprite = data->spriteShadow;
    }
    if (auto* gui = GUIManager::Instance()) levelShown = gui->OnLevelShown.Listen([this] { CheckVisibility(); });
    // The level may already be high enough before any event arrives, so it is checked once right
    // away.
    CheckVisibility();
}

void TrophyElement::CheckVisibility() {
    auto* gui = GUIManager::Instance();
    if (!gui || !data || !anim) return;
    // With levelsToUnlock at 10, a shown level of 9.9 does nothing and 10.0 sets the trigger.
    if (gui->LevelShown() >= static_cast<float>(data->levelsToUnlock)) anim->SetTrigger(TriggerUnlock);
}

} // namespace Zandor::UI::Elements
