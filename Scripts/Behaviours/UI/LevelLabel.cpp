/*
 * Writes a number's decimal digits into fixed image places from the right and widens the frames to
 * suit. SetLevel stores the clamped value and calls the virtual OnUpdatedLevel, which redraws and
 * then triggers the animation; Refresh alone redraws without animating. At maxLevel, objMaxLevel
 * is shown in place of the digits if there is one.
 */
#include "Scripts/Behaviours/UI/LevelLabel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

using Zandor::Minigames::LevelLabel;
ENGINE_COMPONENT(LevelLabel, "LevelLabel");

namespace Zandor::Minigames {

void LevelLabel::Fields(Engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("frames", frames);
    v.Field("objMaxLevel", objMaxLevel);
    v.Field("maxLevel", maxLevel);
    v.Field("imgsChars", imgsChars);
    v.Field("sprsNumbers", sprsNumbers);
    v.Field("currentLevel", currentLevel);
}

void LevelLabel::SetLevel(int value) {
    // A negative maxLevel is treated as 0, because std::clamp needs an upper bound no lower than
    // the lower one.
    currentLevel = std::clamp(value, 0, std::max(maxLevel, 0));
    OnUpdatedLevel();
}

void LevelLabel::OnUpdatedLevel() {
    Refresh();
    Animate();
}

void LevelLabel::Refresh() {
    // Clearing every place first keeps old digits from lingering, as when 120 becomes 7.
    for (auto* img : imgsChars)
        if (img) img->gameObject()->SetActive(false);

    if (objMaxLevel && currentLevel == maxLevel) {
        objMaxLevel->SetActive(true);
        return;
    }

    const std::string digits = std::to_string(std::max(currentLevel, 0));
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        if (i >= imgsChars.size()) {
            Engine::Log::Warning("The level label \"" + gameObject()->Path() + "\" has " +
                                 std::to_string(imgsChars.size()) + " digit places for " + digits);
            break;
        }
        // The string is read backwards: for 305, i = 0 takes '5' for the units place and i = 2
        // takes '3' for the hundreds.
        ApplySpriteByNum(std::string(1, digits[count - 1 - i]), imgsChars[i]);
    }

    // One digit gives a width of 1.6, three give 2.0. The first frame's height and depth are
    // applied to all frames.
    const float width = 1.4f + 0.2f * static_cast<float>(count);
    if (frames.empty() || !frames[0]) return;
    const auto first = frames[0]->localScale;
    for (auto* frame : frames)
        if (frame) frame->localScale = {width, first.y, first.z};
}

void LevelLabel::Animate() {
    if (anim) anim->SetTrigger(Trigger_Show);
}

void LevelLabel::ApplySpriteByNum(const std::string& num, Engine::Image* img) {
    if (!img) return;
    const bool isDigit = num.size() == 1 && num[0] >= '0' && num[0] <= '9';
    // Anything but a single digit gets an index past the end, so the place keeps its sprite but is
    // still shown.
    const size_t digit = isDigit ? static_cast<size_t>(num[0] - '0') : sprsNumbers.size();
    if (digit < sprsNumbers.size()) img->sprite = sprsNumbers[digit];
    img->SetEnabled(true);
    img->gameObject()->SetActive(true);
}

} // namespace Zandor::Minigames
