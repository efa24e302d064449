// The medal pop-up and the masked medal of a medal row.
#include "MinigameFixture.h"

#include "Scripts/Behaviours/UI/MedalElement.h"
#include "Scripts/Behaviours/UI/PopupMedal.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {

using Zandor::Behaviours::PopupMedal;

// Checks the two places a medal is shown: a pop-up that hides itself after three seconds and a row
// element whose mask covers a medal not yet won. The fixture builds a small pop-up by hand and
// hands it the image it draws into, so no scene is loaded. Each pop-up test shows a sprite,
// advances the clock with Run and looks at the active state on both sides of the deadline.
class MedalTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        auto* object = Engine::GameObject::Create("popupMedal");
        auto* medal = Engine::GameObject::Create("imgMedal", object->transform());
        popup = object->AddComponent<PopupMedal>();
        popup->imgMedal = medal->AddComponent<Engine::Image>();
        // Starts hidden, so a pop-up found active later was switched on by Show.
        object->SetActive(false);
    }
    PopupMedal* popup = nullptr;
    std::shared_ptr<Engine::Sprite> gold = Engine::Sprite::Create("gold", 64, 64);
    std::shared_ptr<Engine::Sprite> silver = Engine::Sprite::Create("silver", 64, 64);
};

TEST_F(MedalTest, APopUpShowsItsMedalForThreeSeconds) {
    popup->Show(gold);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->imgMedal->sprite, gold);
    Run(2.98);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Total 3.02 seconds, just past the limit, where the check before stood at 2.98.
    Run(0.04);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(MedalTest, ASecondMedalGetsItsOwnThreeSeconds) {
    popup->Show(gold);
    Run(2);
    popup->Show(silver);
    EXPECT_EQ(popup->imgMedal->sprite, silver);
    // Four seconds after the first medal but two after the second, so a countdown left over from
    // the first would already have hidden the pop-up.
    Run(2);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the first medal's time hid the second";
    Run(1.02);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(MedalTest, AMedalIsMaskedUntilItIsWon) {
    auto* object = Engine::GameObject::Create("medal");
    auto* element = object->AddComponent<MedalElement>();
    element->imgMedal = object->AddComponent<Engine::Image>();
    element->imgMask =
        Engine::GameObject::Create("imgMask", object->transform())->AddComponent<Engine::Image>();
    element->SetMedal(gold, false);
    EXPECT_EQ(element->imgMedal->sprite, gold);
    EXPECT_TRUE(element->imgMask->gameObject()->activeSelf());
    element->SetMedal(gold, true);
    EXPECT_FALSE(element->imgMask->gameObject()->activeSelf());
    // The amount is clamped to 0..1: 0.25 passes through, -1 becomes 0 and 3 becomes 1.
    for (auto [amp, fill] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        element->SetMaskAmp(amp);
        EXPECT_FLOAT_EQ(element->imgMask->fillAmount, fill);
    }
}

} // namespace
