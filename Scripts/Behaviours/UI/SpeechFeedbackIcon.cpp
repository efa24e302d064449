/*
 * Chooses one or two pictures each frame from the words that open the feedback text. LateUpdate
 * skips leading tags, matches the rest against fixed phrases, then sets the sprites and shows or
 * hides the second image. The text is the only input, so rewording or translating those openings
 * also changes which picture appears.
 */
#include "Scripts/Behaviours/UI/SpeechFeedbackIcon.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

using Zandor::UI::Elements::SpeechFeedbackIcon;
ENGINE_COMPONENT(SpeechFeedbackIcon, "SpeechFeedbackIcon");

namespace Zandor::UI::Elements {

void SpeechFeedbackIcon::Fields(Engine::FieldVisitor& v) {
    v.Field("txtSpeechFeedback", txtSpeechFeedback);
    v.Field("imgIcon", imgIcon);
    v.Field("imgIconSecond", imgIconSecond);
    v.Field("spriteDefault", spriteDefault);
    v.Field("spriteListen", spriteListen);
    v.Field("spriteAnswer", spriteAnswer);
    v.Field("spriteYes", spriteYes);
    v.Field("spriteNo", spriteNo);
}

void SpeechFeedbackIcon::LateUpdate() {
    if (!txtSpeechFeedback || !imgIcon) return;
    // The line's first word says whose turn it is; rich-text tags may wrap it.
    std::string_view line = txtSpeechFeedback->text();
    // "<b><i>Listen" loses "<b>", then "<i>", and leaves "Listen". A "<" that is never closed ends
    // the loop, and such a line gets the default picture.
    while (line.starts_with('<')) {
        const auto close = line.find('>');
        if (close == std::string_view::npos) break;
        line.remove_prefix(close + 1);
    }
    std::shared_ptr<Engine::Sprite> first = spriteDefault, second;
    // The match is case-sensitive and looks only at the start of the line.
    if (line.starts_with("Listen")) first = spriteListen;
    else if (line.starts_with("Answer")) first = spriteAnswer;
    else if (line.starts_with("Yes or No")) first = spriteYes, second = spriteNo;
    // A sprite that is not set leaves the previous picture in place.
    if (first) imgIcon->sprite = first;
    if (imgIconSecond) {
        if (second) imgIconSecond->sprite = second;
        auto* object = imgIconSecond->gameObject();
        // Only "Yes or No" can supply a second sprite. Comparing first means SetActive is called
        // only when the state changes.
        if (object->activeSelf() != (second != nullptr)) object->SetActive(second != nullptr);
    }
}

} // namespace Zandor::UI::Elements
