// The dialogue presenter: typed and voiced lines, skipping and waiting for a tap, the option
// buttons, and the fading countdown that takes the last option.
#include "PresenterFixture.h"

#include "platform/dialogue/DialogueEvents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

using Presenter = PresenterFixture;

// Frames a wait of `seconds` lasts: never less than one, and a whole number.
int Frames(double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 30 - 1e-4)));
}

TEST_F(Presenter, StartsWithEverythingHidden) {
    EXPECT_FALSE(Shown(ui->subtitlesGroup));
    EXPECT_FALSE(Shown(ui->optionsGroup));
    EXPECT_FALSE(ui->optionButton->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(ui->waitInputIndicator));
    EXPECT_FLOAT_EQ(ui->originalSubsPosition.x, 360);
    EXPECT_FLOAT_EQ(ui->originalSubsPosition.y, 300);
}

TEST_F(Presenter, ATypedLineShowsEachLetterAfterItsDelays) {
    const double start = Now();
    Say("abcd,");
    EXPECT_TRUE(Shown(ui->subtitlesGroup));
    EXPECT_EQ(ui->actorName->text(), "Zandor");
    EXPECT_FALSE(ui->actorPortrait->gameObject()->activeSelf()) << "the speaker has no portrait";
    Run(3);
    const struct {
        const char* text;
        int frames; // after the letter before it
    } expected[] = {{"a", 2}, {"ab", 2}, {"abc", 2}, {"abcd", 2}, {"abcd,", 2 + 3}};
    ASSERT_EQ(speech.size(), std::size(expected));
    double before = start;
    for (size_t i = 0; i < speech.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(speech[i].text, expected[i].text);
        EXPECT_NEAR(speech[i].at - before, expected[i].frames * OneFrame, 1e-6);
        before = speech[i].at;
    }
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(Shown(ui->subtitlesGroup));
}

TEST_F(Presenter, ATypedLineGoesOnAfterTheFinalDelayAndOneFrame) {
    Say("abcd,");
    // Five letters of 0.05 s and the comma's 0.1 s, each a whole number of frames, then 1.2 s and a frame.
    const int frames = 5 * Frames(0.05) + Frames(0.1) + Frames(1.2) + 1;
    for (int i = 0; i < frames - 1; ++i)
        Frame();
    EXPECT_EQ(continues, 0);
    Frame();
    EXPECT_EQ(continues, 1);
}

TEST_F(Presenter, ASentenceEndWaitsLongerThanALetter) {
    Say("a.b");
    Run(3);
    ASSERT_EQ(speech.size(), 3u);
    EXPECT_NEAR(speech[1].at - speech[0].at, (Frames(0.05) + Frames(0.5)) * OneFrame, 1e-6);
    EXPECT_NEAR(speech[2].at - speech[1].at, Frames(0.05) * OneFrame, 1e-6);
}

TEST_F(Presenter, ALetterIsNeverCutInHalf) {
    Say("é!");
    Run(3);
    ASSERT_GE(speech.size(), 1u);
    EXPECT_EQ(speech[0].text, "é");
}

TEST_F(Presenter, AVoicedLineShowsAtOnceAndLastsItsClip) {
    auto clip = Clip("Audio/Voice/Demo/Voiced");
    Say("And this line has my voice.", clip);
    EXPECT_EQ(Speech(), "And this line has my voice.");
    ASSERT_TRUE(ui->_localSource);
    EXPECT_EQ(ui->_localSource->clip, clip);
    Frame();
    EXPECT_TRUE(ui->_localSource->isPlaying());
    // No final delay: the clip, then one frame.
    const int frames = Frames(clip->Length()) + 1;
    for (int i = 1; i < frames - 1; ++i)
        Frame();
    EXPECT_EQ(continues, 0);
    Frame();
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(speech.size(), 1u) << "the whole text, and nothing else";
}

// A speaker standing in the scene with a sound source of its own is heard from there; any
// other voiced line comes from the presenter's own source.
TEST_F(Presenter, AVoicedLineIsHeardFromTheSpeakersOwnSourceWhenItHasOne) {
    auto* room = Engine::GameObject::Create("Room");
    auto* pet = Engine::GameObject::Create("Pet", room->transform());
    auto* petVoice = pet->AddComponent<Engine::AudioSource>();
    Engine::GameObject::Create("Lamp", room->transform());
    struct Case {
        const char* transform;
        Engine::AudioSource* heardFrom; // null: the presenter's own
    };
    const Case cases[] = {
        {"Room/Pet", petVoice},
        {"Room/Lamp", nullptr},    // there, but without a sound source
        {"Room/Nobody", nullptr},  // nothing at that path in this scene
        {"Pet", nullptr},          // a path starts at the top of the scene
        {"", nullptr},
    };
    auto clip = Clip("Audio/Voice/Demo/Voiced");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        petVoice->Stop();
        if (ui->_localSource) ui->_localSource->Stop();
        const int before = continues;
        Say("And this line has my voice.", clip, c.transform);
        Frame();
        auto* expected = c.heardFrom ? c.heardFrom : ui->_localSource;
        ASSERT_TRUE(expected);
        EXPECT_EQ(expected->clip, clip);
        EXPECT_TRUE(expected->isPlaying());
        if (c.heardFrom && ui->_localSource) EXPECT_FALSE(ui->_localSource->isPlaying());
        if (!c.heardFrom) EXPECT_FALSE(petVoice->isPlaying());
        Run(clip->Length() + 0.1);
        EXPECT_EQ(continues, before + 1);
    }
}

TEST_F(Presenter, ATapSkipsTheLineAsItsSettingsSay) {
    struct Case {
        const char* what;
        bool voiced, skipOnInput, waitForInput;
        int framesAfterText; // from the whole text until the tree goes on
        int pressesNeeded;
    };
    const Case cases[] = {
        // The press stops the clip and passes the wait in the same frame; a frame, and on.
        {"voiced, skip and wait", true, true, true, 1, 1},
        // The whole text once the letter being typed is done, a frame, the final delay, a frame.
        {"typed, skip", false, true, false, 1 + Frames(1.2) + 1, 1},
        // The whole text; then a second tap moves the tree on.
        {"typed, skip and wait", false, true, true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        continues = 0;
        ui->skipOnInput = c.skipOnInput;
        ui->waitForInput = c.waitForInput;
        const std::string text = "A long line that takes a while to type out.";
        Say(text, c.voiced ? Clip("Audio/Voice/Demo/Voiced") : nullptr);
        Run(0.2);
        Press();
        Frame();
        for (int i = 0; i < 3 && Speech() != text; ++i)
            Frame();
        EXPECT_EQ(Speech(), text);
        if (c.voiced) {
            EXPECT_FALSE(ui->_localSource->isPlaying());
        }
        if (c.pressesNeeded == 2) {
            Run(3);
            EXPECT_EQ(continues, 0) << "waits for the tap";
            EXPECT_TRUE(Shown(ui->waitInputIndicator));
            Press();
            Frame();
            EXPECT_FALSE(Shown(ui->waitInputIndicator));
            Frame();
            EXPECT_EQ(continues, 1);
            continue;
        }
        for (int i = 0; i < c.framesAfterText - 1; ++i)
            Frame();
        EXPECT_EQ(continues, 0);
        Frame();
        EXPECT_EQ(continues, 1);
        Run(2);
        EXPECT_EQ(continues, 1);
    }
}

TEST_F(Presenter, ATapDuringASentencePauseShowsTheWholeLineAtOnce) {
    ui->skipOnInput = true;
    Say("Hi. There is more to come.");
    for (int i = 0; i < 60 && Speech() != "Hi."; ++i)
        Frame();
    ASSERT_EQ(Speech(), "Hi.");
    Press();
    Frame();
    Frame();
    EXPECT_EQ(Speech(), "Hi. There is more to come.");
}

TEST_F(Presenter, APauseDropsATypedLineWithoutGoingOn) {
    Say("A line that is cut short.");
    Run(0.3);
    DialogueEngine::DialoguePaused.Invoke(nullptr);
    EXPECT_FALSE(Shown(ui->subtitlesGroup));
    Run(0.5); // the letter being typed still lands on the hidden label
    const auto shownSoFar = Speech();
    Run(5);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(Speech(), shownSoFar) << "typing has stopped";
    EXPECT_LT(shownSoFar.size(), 10u);
}

TEST_F(Presenter, OptionsAreLaidOutDownwardFromTheTemplateButton) {
    Ask({"Apples", "Bananas", "Cherries"});
    EXPECT_TRUE(Shown(ui->optionsGroup));
    EXPECT_FLOAT_EQ(ui->optionsGroup->sizeDelta.y, 140);
    EXPECT_FLOAT_EQ(ui->optionsGroup->sizeDelta.x, 400) << "keeps its width";
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const char* labels[] = {"Apples", "Bananas", "Cherries"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(buttons[k]->transform()->localPosition.y, -30 - 40.0f * k);
        EXPECT_EQ(buttons[k]->GetComponentInChildren<Engine::Text>()->text(), labels[k]);
    }
    EXPECT_FALSE(ui->optionButton->gameObject()->activeSelf()) << "the template stays hidden";
    buttons[1]->Press();
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_FALSE(Shown(ui->optionsGroup));
    Frame();
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(Presenter, TheLastLineShowsAboveTheOptionsUntilTheChoiceIsMade) {
    Ask({"yes", "no", "maybe"}, 0, true);
    EXPECT_TRUE(Shown(ui->subtitlesGroup));
    EXPECT_FLOAT_EQ(ui->subtitlesGroup->position().y, 700 + 140 + 1);
    EXPECT_FLOAT_EQ(ui->subtitlesGroup->position().x, 360);
    Buttons()[0]->Press();
    EXPECT_FALSE(Shown(ui->subtitlesGroup));
    EXPECT_FLOAT_EQ(ui->subtitlesGroup->position().y, 300);
}

TEST_F(Presenter, ATimedChoiceFadesAndThenTakesTheLastOptionOnce) {
    Ask({"a", "b", "c"}, 5);
    auto* panel = ui->optionsGroup->gameObject()->GetComponent<Engine::Graphic>();
    Run(2.5);
    EXPECT_NEAR(panel->color.a, 0.5, 0.02);
    EXPECT_NEAR(Buttons()[0]->GetComponent<Engine::Graphic>()->color.a, 0.5, 0.02);
    EXPECT_TRUE(selections.empty());
    Run(2.6);
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_FALSE(Shown(ui->optionsGroup));
    EXPECT_FLOAT_EQ(panel->color.a, 1) << "ready to show the next choice";
    Run(6);
    EXPECT_EQ(selections, std::vector<int>{2});
}

TEST_F(Presenter, AClickStopsTheCountdown) {
    Ask({"a", "b", "c"}, 5);
    Run(1);
    Buttons()[0]->Press();
    Run(6);
    EXPECT_EQ(selections, std::vector<int>{0});
    EXPECT_FALSE(ui->isWaitingChoice);
}

TEST_F(Presenter, WithoutATimeLimitTheChoiceWaits) {
    for (float limit : {0.0f, -1.0f}) {
        SCOPED_TRACE(limit);
        Ask({"a", "b"}, limit);
        Run(10);
        EXPECT_TRUE(selections.empty());
        EXPECT_FLOAT_EQ(ui->optionsGroup->gameObject()->GetComponent<Engine::Graphic>()->color.a, 1);
        Buttons()[1]->Press();
        EXPECT_EQ(selections, std::vector<int>{1});
        selections.clear();
    }
}

TEST_F(Presenter, AChoiceLeftOpenByAStoppedTreeNeitherAnswersLateNorStays) {
    Ask({"a", "b", "c"}, 2);
    Run(0.5);
    DialogueEngine::DialogueFinished.Invoke(nullptr);
    EXPECT_FALSE(Shown(ui->optionsGroup));
    Run(0.5);
    // The next tree's choice gets only its own buttons, and its own time.
    Ask({"x", "y"}, 4);
    Frame();
    EXPECT_EQ(Buttons().size(), 2u);
    Run(3);
    EXPECT_TRUE(selections.empty());
    Run(1.1);
    EXPECT_EQ(selections, std::vector<int>{1});
}

TEST_F(Presenter, ASecondAnswerInTheSameFrameAnswersNothing) {
    Ask({"a", "b"});
    auto buttons = Buttons();
    buttons[0]->Press();
    buttons[1]->Press();
    EXPECT_EQ(selections, std::vector<int>{0});
}

TEST_F(Presenter, SwitchedOffAndOnItStillShowsEachLineOnce) {
    ui->SetEnabled(false);
    Say("Nobody is looking.");
    Run(3);
    EXPECT_EQ(continues, 0) << "a presenter switched off leaves the lines to others";
    ui->SetEnabled(true);
    Say("Hi.");
    Run(3);
    EXPECT_EQ(continues, 1);
}

} // namespace
