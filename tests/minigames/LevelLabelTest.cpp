// The level number in digit pictures, from the pack's own label template.
#include "MinigameFixture.h"

#include "Scripts/Behaviours/UI/LevelLabel.h"
#include "Scripts/Behaviours/UI/PlayerLevel.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "platform/prefs/PrefsStore.h"

#include <limits>
#include <optional>

namespace {

using Zandor::Minigames::LevelLabel;

class LevelLabelTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        label = Make<LevelLabel>();
    }
    // Puts a new object from the template into the scene and gives the component on its root. The
    // template must exist, as the loaded pointer is used without a check.
    template <typename T> static T* Make(const std::string& templatePath = "Templates/Minigames/LevelLabel") {
        auto source = Engine::Resources::Load<Engine::Template>(templatePath);
        return Engine::GameObject::Instantiate(*source)->GetComponent<T>();
    }
    // The digits shown, most significant first ("123"), with "" for a hidden place.
    static std::string Shown(const LevelLabel& l) {
        std::string out;
        // The pictures are stored units first, so they are walked backwards to read as a number.
        // The digit is the last part of the sprite's path: Digits/3 gives 3.
        for (auto it = l.imgsChars.rbegin(); it != l.imgsChars.rend(); ++it) {
            auto* img = *it;
            if (!img->gameObject()->activeSelf()) continue;
            const auto& path = img->sprite->ResourcePath();
            out += path.substr(path.rfind('/') + 1);
        }
        return out;
    }
    // The first frame's horizontal scale stands for the width of the label.
    static float Width(const LevelLabel& l) { return l.frames[0]->localScale.x; }
    // The pack's label, read from the saved experience instead.
    static std::string PlayerLevelTemplate() {
        // The template must contain this exact text, spacing included: if it is not found, replace
        // throws.
        std::string text = ReadContent("Templates/Minigames/LevelLabel.json");
        const std::string type = "\"type\": \"LevelLabel\"";
        text.replace(text.find(type), type.size(), "\"type\": \"PlayerLevel\"");
        WriteContent("Templates/Tests/PlayerLevel.json", text);
        return "Templates/Tests/PlayerLevel";
    }

    LevelLabel* label = nullptr;
};

TEST_F(LevelLabelTest, ShowsTheNumberInDigitPicturesInAFrameOfItsWidth) {
    struct Case {
        int written;
        const char* shown;
        float width;
        int level;
    };
    // The frame grows by 0.2 with each digit: 1.6 for one, 1.8 for two, 2.0 for three. A negative
    // number is shown as 0, and 998 is the last level shown in digits.
    const Case cases[] = {
        {7, "7", 1.6f, 7},  {42, "42", 1.8f, 42},    {123, "123", 2.0f, 123}, {0, "0", 1.6f, 0},
        {-5, "0", 1.6f, 0}, {100, "100", 2.0f, 100}, {998, "998", 2.0f, 998},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        label->SetLevel(c.written);
        EXPECT_EQ(label->Level(), c.level);
        EXPECT_EQ(Shown(*label), c.shown);
        EXPECT_FLOAT_EQ(Width(*label), c.width);
        EXPECT_FALSE(label->objMaxLevel->activeSelf());
    }
}

TEST_F(LevelLabelTest, TheUnitsDigitIsInTheFirstPlace) {
    label->SetLevel(123);
    EXPECT_EQ(label->imgsChars[0]->sprite->ResourcePath(), "Sprites/Minigames/Digits/3");
    EXPECT_EQ(label->imgsChars[2]->sprite->ResourcePath(), "Sprites/Minigames/Digits/1");
}

TEST_F(LevelLabelTest, AtTheHighestLevelOnlyTheMaxLevelPictureShows) {
    for (int written : {999, 5000}) {
        SCOPED_TRACE(written);
        // A two-digit number first, so that there are digits on show which the highest level then
        // has to hide.
        label->SetLevel(12);
        label->SetLevel(written);
        EXPECT_EQ(label->Level(), 999);
        EXPECT_EQ(Shown(*label), "");
        EXPECT_TRUE(label->objMaxLevel->activeSelf());
    }
    // Without the picture the number itself shows.
    label->objMaxLevel = nullptr;
    // The limit holds without the picture too: 5000 is still cut to 999, now shown in digits.
    label->SetLevel(5000);
    EXPECT_EQ(Shown(*label), "999");
}

TEST_F(LevelLabelTest, EveryWritePlaysTheShowAnimation) {
    int shows = 0;
    // The event is shared by all animators, and the handler refers to a local of this test, so it
    // must be unsubscribed before the test returns.
    const int token = Engine::Animator::ParameterChanged.Subscribe(
        [&](Engine::Animator*, const std::string& parameter, const std::string&) {
            shows += parameter == "Show";
        });
    // The same number twice on purpose: a write that changes nothing still plays the animation.
    label->SetLevel(3);
    label->SetLevel(3);
    Engine::Animator::ParameterChanged.Unsubscribe(token);
    EXPECT_EQ(shows, 2);
}

TEST_F(LevelLabelTest, ThePlayerLevelShowsTheWholeExperiencePoints) {
    using Zandor::Behaviours::PlayerLevel;
    struct Case {
        std::optional<float> saved;
        int shown;
    };
    // The fraction is dropped, so 12.7 shows 12; below zero shows 0, and ten million stops at 999.
    // NaN has no whole-number value and converting it is undefined in C++, so it has to be caught
    // beforehand and shows 0.
    const Case cases[] = {{std::nullopt, 0}, {12.7f, 12},   {3.0f, 3},
                          {-4.0f, 0},        {1.0e7f, 999}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "nothing saved");
        TearDown();
        SetUp();
        // Saved before the label is made, since the label reads the experience itself and is given
        // no number.
        if (c.saved) PrefsStore::WriteFloat(PlayerPrefsConstants::PlayerLevel, *c.saved);
        auto* player = Make<PlayerLevel>(PlayerLevelTemplate());
        EXPECT_EQ(player->Level(), c.shown);
        // The row before had a label of its own; the shared instance must now be the new one.
        EXPECT_EQ(PlayerLevel::Instance(), player);
        EXPECT_EQ(player->Position().x, player->anim->transform()->position().x);
    }
}

} // namespace
