/*
 * Plays the game in a sandbox, a frame at a time, and checks how the pet's face, voice and body
 * answer to sound, needs, taps and drags. The fixture boots the main room, then a test plays a
 * clip on the voice channel, injects pointer events or sets needs, runs some frames and compares.
 * Evidence comes from two places: the live state of the face (sprites, lids, expression) and a
 * recorder whose entries carry a text and a time. The recorder has to exist before the action it
 * should witness, and frames have to run between an action and its check. Tests that change scene
 * look the pet up again there, while the loudness envelope is tested without a running game.
 */
#include "GameRecorder.h"
#include "GameSandbox.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Behaviours/Rooms/KitchenRoomBehaviour.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/Pet/LoudnessEnvelope.h"
#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Pet/PetFace.h"
#include "Scripts/Pet/PetTouch.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Trevam::Audio::AudioManager;
using Zandor::Managers::PetManager;
using Expression = PetFace::Expression;

// Samples per second, used both to build the tone and to declare the clip's rate, so seconds in a
// Stretch are seconds of playback.
constexpr int Rate = 22050;

// Stretches of a test clip: seconds of a 220 Hz tone at an amplitude (0 is silence).
struct Stretch {
    double seconds;
    float amplitude;
};

// Joins the stretches end to end into one clip: 0.4 s becomes 0.4 * 22050 = 8820 samples. The sine
// starts afresh in each stretch, which makes no jump for the lengths used here, as 0.4 s holds 88
// whole waves and 0.2 s holds 44.
std::shared_ptr<Engine::AudioClip> Clip(const std::vector<Stretch>& stretches) {
    std::vector<float> samples;
    for (const auto& s : stretches)
        for (int i = 0; i < int(s.seconds * Rate); ++i)
            samples.push_back(s.amplitude * std::sin(2 * std::numbers::pi_v<float> * 220 * float(i) / Rate));
    return Engine::AudioClip::FromSamples("line", std::move(samples), Rate);
}

// Looks in the object and its children, so a holder such as petAnimator also leads to the face of
// the pet inside it. Gives null when the object is not found, so callers check the result before
// using it.
PetFace* FaceOf(const char* object) {
    auto* pet = Engine::GameObject::Find(object);
    return pet ? pet->GetComponentInChildren<PetFace>() : nullptr;
}

// Two sprites count as open, the medium and the wide one. Any other mouth, the round one of
// chewing included, counts as not open here.
bool MouthOpen(const PetFace& face) {
    return face.mouth->sprite == face.mouthOpen || face.mouth->sprite == face.mouthWide;
}

// Writes the needs straight into the manager, in the order social, hunger, bathroom, fun. The face
// reacts when frames run afterwards, not on return from here.
void SetNeeds(float social, float hunger, float bathroom, float fun) {
    auto* pets = PetManager::Instance();
    pets->statusSocial = social;
    pets->statusHunger = hunger;
    pets->statusBathroom = bathroom;
    pets->statusFun = fun;
}

class PetLookTest : public ::testing::Test {
protected:
    // The face can be looked up only once the room is booted. A failed assertion here keeps the
    // test body from running, so tests of the main room may use face without checking it again.
    void SetUp() override {
        GameSandbox::Start(ZANDOR_CONTENT_DIR, 1);
        ASSERT_TRUE(GameSandbox::BootMainRoom());
        face = FaceOf("pet");
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->mouth, nullptr);
    }
    void TearDown() override { GameSandbox::Stop(); }

    // The object must exist and hold a face, as the lookup is dereferenced unchecked. Tests ask
    // again after a scene change instead of keeping an old point.
    static Engine::Vector2 PetCentre(const char* object = "pet") {
        return Engine::Camera::ScreenCentreOf(*FaceOf(object)->gameObject());
    }

    // The main room's face, found in SetUp. Tests that go to another room or a game take that
    // scene's face from FaceOf instead.
    PetFace* face = nullptr;
};

TEST_F(PetLookTest, ThePetBlinksEveryTwoToSixSecondsAtRandomWithItsLidsDown) {
    GameRecorder recorder;
    std::vector<double> blinks;
    int closedFrames = 0;
    // 120 * 50 = 6000 frames, counted below as two minutes. Running frame by frame lets the lids
    // be checked on the very frames where the eyes are shut.
    for (int frame = 0; frame < 120 * 50; ++frame) {
        GameSandbox::Frames(1);
        if (face->EyesClosed()) {
            ++closedFrames;
            EXPECT_TRUE(face->lidLeft->enabled() && face->lidRight->enabled());
        }
    }
    for (const auto& r : recorder.anims)
        if (r.text == "pet Blink trigger") blinks.push_back(r.at);
    // With at most six seconds between blinks, two minutes hold at least 120 / 6 = 20 of them. The
    // assertion also makes sure there are gaps to measure below.
    ASSERT_GE(blinks.size(), 120u / 6);
    double shortest = 100, longest = 0;
    // Starts at the second blink, since a gap needs one before it. The time from the start of the
    // run to the first blink is not judged.
    for (size_t i = 1; i < blinks.size(); ++i) {
        const double gap = blinks[i] - blinks[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    // Blinks can fall only on frames, so a gap may miss the exact limits by up to one frame either
    // way.
    EXPECT_GE(shortest, PetFace::BlinkMinSeconds - GameSandbox::FrameSeconds);
    EXPECT_LE(longest, PetFace::BlinkMaxSeconds + GameSandbox::FrameSeconds);
    // At random: not one beat over and over, and spread over most of the range.
    EXPECT_GT(longest - shortest, 2.0);
    // The lids come down for a moment each time, never for long.
    EXPECT_GE(closedFrames, int(blinks.size()) * 5);
    // Together with the line above this asks for five to nine shut frames per blink on average:
    // 100 to 180 frames for 20 blinks.
    EXPECT_LE(closedFrames, int(blinks.size()) * 9);
    EXPECT_FALSE(face->lidLeft->enabled() && !face->EyesClosed());
}

TEST_F(PetLookTest, TheMouthOpensWithTheLoudnessOfTheLineAndShutsInItsSilences) {
    struct Case {
        const char* what;
        double from, to; // seconds into the clip
        bool open;
    };
    // Silence, a quiet stretch, a loud one, silence.
    const auto clip = Clip({{0.4, 0}, {0.4, 0.12f}, {0.4, 0.6f}, {0.4, 0}});
    // The stretches change at 0.4, 0.8 and 1.2 s, and each window keeps 0.05 s away from those
    // edges, where the mouth may still be moving. The quiet stretch is missing here because it is
    // judged by its degree of opening, not as open or shut.
    const Case cases[] = {
        {"leading silence", 0.05, 0.35, false},
        {"loud words", 0.85, 1.15, true},
        {"trailing silence", 1.25, 1.55, false},
    };
    auto* source = AudioManager::Instance()->Play(clip, PetFace::VoiceChannel);
    ASSERT_NE(source, nullptr);
    // Starting values that the first sample can replace. quietest falls below 1 as soon as the
    // mouth opens at all in a silence: an opening of 0.1 makes it 0.9.
    float quietest = 1, quietMost = 0, loudLeast = 1;
    while (source->isPlaying()) {
        // The position is read before the frame runs, so the mouth checked afterwards may belong
        // to a moment slightly later than at. The margins of the windows absorb that.
        const double at = source->time();
        GameSandbox::Frames(1);
        // The clip may end during this frame, and then there is no position left to compare the
        // mouth with.
        if (!source->isPlaying()) break;
        for (const auto& c : cases)
            if (at >= c.from && at <= c.to) {
                SCOPED_TRACE(c.what);
                EXPECT_EQ(MouthOpen(*face), c.open) << "at " << at;
                if (!c.open) quietest = std::min(quietest, 1 - face->MouthOpening());
            }
        // Keeps the widest opening of the quiet stretch, while the next line keeps the narrowest
        // of the loud one. Comparing these two extremes means that even the loudest quiet frame
        // must open the mouth less than the softest loud frame.
        if (at > 0.45 && at < 0.75) quietMost = std::max(quietMost, face->MouthOpening());
        if (at > 0.85 && at < 1.15) loudLeast = std::min(loudLeast, face->MouthOpening());
    }
    EXPECT_EQ(quietest, 1.0f) << "the mouth moved in silence";
    // A quiet word opens it less than a loud one.
    EXPECT_LT(quietMost, loudLeast);
    GameSandbox::Frames(2);
    EXPECT_FALSE(MouthOpen(*face)) << "the mouth stays open after the line";
}

// Loudness is relative to the clip's own peak: the 0.3 stretch against the 0.6 one should give
// about 0.5, hence the range 0.4 to 0.6. The 0.005 stretch must be exactly 0, not merely small, or
// the mouth would tremble in hiss. Times before the start and after the end give 0 too.
TEST(LoudnessEnvelope, IsZeroInSilenceAndHissAndOneAtTheLoudestStretch) {
    const auto clip = Clip({{0.2, 0}, {0.2, 0.005f}, {0.2, 0.3f}, {0.2, 0.6f}});
    const auto envelope = LoudnessEnvelope::Of(*clip);
    struct Case {
        double at;
        float least, most;
    } cases[] = {
        {-1, 0, 0}, {0.1, 0, 0}, {0.3, 0, 0}, {0.5, 0.4f, 0.6f}, {0.7, 0.99f, 1}, {5, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_GE(envelope.At(c.at), c.least) << c.at;
        EXPECT_LE(envelope.At(c.at), c.most) << c.at;
    }
    // A clip with no sound has no loudest stretch to measure against, and must still come out as
    // 0.
    EXPECT_TRUE(LoudnessEnvelope::Of(*Engine::AudioClip::CreateSilent("quiet", 1)).At(0.5) == 0);
}

TEST_F(PetLookTest, ATapTicklesThePetAndQuickTapsMakeItLaughWithoutCuttingItsLine) {
    // Twenty seconds outlast the whole test, so if the source stops playing it was cut off and did
    // not simply end.
    const auto line = Clip({{20, 0.3f}});
    auto* source = AudioManager::Instance()->Play(line, PetFace::VoiceChannel);
    GameSandbox::Frames(1);
    auto* controller = Zandor::Managers::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    // A value other than 0, so that the touch can be seen to reset it.
    controller->conStandby = 100;

    GameRecorder recorder;
    const auto centre = PetCentre();
    // Press and release are injected separately here, unlike in TapAt, so that the reset on the
    // press and the delay after the release can both be checked.
    Engine::Input::InjectPointerDown(centre);
    GameSandbox::Frames(1);
    EXPECT_EQ(controller->conStandby, 0) << "a touch on the pet counts as any touch";
    Engine::Input::InjectPointerUp(centre);
    const double released = GameSandbox::Now();
    GameSandbox::Frames(2);
    const auto* tickle = GameRecorder::First(recorder.anims, "pet Tickle trigger");
    ASSERT_NE(tickle, nullptr);
    // The reaction may take two frames from the release. The 1e-6 allows for rounding in the
    // times.
    EXPECT_LE(tickle->at - released, 2 * GameSandbox::FrameSeconds + 1e-6);
    EXPECT_NE(GameRecorder::First(recorder.heard, "play 0 giggle"), nullptr);

    // Two more taps in the next second: a laugh.
    GameSandbox::Run(0.2);
    GameSandbox::TapAt(centre);
    GameSandbox::Run(0.2);
    GameSandbox::TapAt(centre);
    GameSandbox::Frames(1);
    EXPECT_NE(GameRecorder::First(recorder.heard, "play 0 laugh"), nullptr);
    // The laugh comes on top of the tickles and does not replace one: the first tap and the two
    // later ones make three.
    EXPECT_EQ(GameRecorder::Count(recorder.anims, "pet Tickle trigger"), 3);

    // What the pet was saying goes on.
    EXPECT_EQ(GameRecorder::First(recorder.heard, "stop 1"), nullptr);
    EXPECT_TRUE(source->isPlaying());
    // A source that is still playing could have been given another sound, so the clip itself is
    // compared as well.
    EXPECT_EQ(source->clip, line);
}

TEST_F(PetLookTest, ASlowStrokeAcrossThePetMakesItPurrWithHeartsAndAQuickSwipeDoesNot) {
    struct Case {
        const char* what;
        double seconds;
        bool strokes;
    } cases[] = {{"slow stroke", 1.0, true}, {"quick swipe", 0.06, false}};
    auto* touch = Engine::GameObject::Find("pet")->GetComponent<PetTouch>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->hearts, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the hearts of the slow stroke go before the quick swipe, which expects to find none
        // showing.
        GameSandbox::Run(2);
        GameRecorder recorder;
        const auto centre = PetCentre();
        // A path of 180 points through the pet's centre, the same for both cases, so that speed
        // alone decides: about 180 points a second for the stroke, far more for the swipe.
        const Engine::Vector2 from{centre.x - 90, centre.y}, to{centre.x + 90, centre.y};
        Engine::Input::InjectPointerDown(from);
        GameSandbox::Frames(1);
        // At least two moves, so that even the quick swipe passes through a point between its
        // ends.
        const int steps = std::max(2, int(c.seconds / GameSandbox::FrameSeconds));
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::InjectPointerMove(from + (to - from) * (float(i) / steps));
            GameSandbox::Frames(1);
        }
        Engine::Input::InjectPointerUp(to);
        GameSandbox::Frames(2);
        EXPECT_EQ(GameRecorder::First(recorder.anims, "pet Stroke trigger") != nullptr, c.strokes);
        EXPECT_EQ(GameRecorder::First(recorder.heard, "play 0 purr") != nullptr, c.strokes);
        EXPECT_EQ(touch->hearts->activeInHierarchy(), c.strokes);
        EXPECT_EQ(GameRecorder::First(recorder.anims, "pet Tickle trigger"), nullptr) << "a drag is no tap";
    }
    GameSandbox::Run(PetTouch::HeartsSeconds);
    EXPECT_FALSE(touch->hearts->activeInHierarchy()) << "the hearts float away";
}

TEST_F(PetLookTest, TheHeartsOfAStrokeFadeAsTheyRiseAndComeBackWhole) {
    auto* touch = Engine::GameObject::Find("pet")->GetComponent<PetTouch>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->hearts, nullptr);
    // The true argument takes in inactive objects, which is needed because the hearts are hidden
    // until a stroke.
    const auto hearts = touch->hearts->GetComponentsInChildren<Engine::Image>(true);
    ASSERT_FALSE(hearts.empty());
    // The second round shows that a stroke starts again at full alpha after the first one has
    // faded the same images.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first stroke" : "next stroke");
        touch->Stroke();
        std::vector<float> alphas;
        while (touch->hearts->activeInHierarchy()) {
            // Sampled before the frame runs, so the first entry is the alpha at the moment the
            // hearts appear.
            alphas.push_back(hearts.front()->color.a);
            for (auto* heart : hearts)
                EXPECT_FLOAT_EQ(heart->color.a, alphas.back()) << "the hearts fade together";
            GameSandbox::Frames(1);
        }
        ASSERT_GE(alphas.size(), size_t(PetTouch::HeartsSeconds / GameSandbox::FrameSeconds) - 1);
        EXPECT_FLOAT_EQ(alphas.front(), 1.0f) << "they start whole";
        // Whole for most of the rise, then fainter each frame, nearly gone as they vanish.
        const double fading = PetTouch::HeartsSeconds - PetTouch::HeartsFadeSeconds;
        // The sample just before the fade begins must still be whole. Using at() makes a list that
        // is too short fail with an exception instead of reading past its end.
        EXPECT_FLOAT_EQ(alphas.at(size_t(fading / GameSandbox::FrameSeconds) - 1), 1.0f);
        // Read backwards the alphas must rise or stay equal, so forwards they never rise: 1, 1,
        // 0.6, 0.2 passes and 1, 0.6, 0.8 does not.
        EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend())) << "never brighter again";
        EXPECT_LT(alphas.back(), 0.1f);
        GameSandbox::Run(0.5);
    }
}

// The pet in the kitchen and the bathroom is the same pet as the main room's: it blinks as
// "pet" there too, and a tap on it giggles, quick taps make it laugh.
TEST_F(PetLookTest, InEveryRoomThePetBlinksAndATapOnItGiggles) {
    struct Case {
        const char* room;
        const char* bar; // the need bar that takes the child there, none for the main room
    } cases[] = {{"RoomMain", nullptr}, {"RoomKitchen", "barHunger"}, {"RoomBathroom", "barBathroom"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // Set anew for each room, before the bar is tapped, because time spent and visits made
        // earlier in the loop may have moved the needs.
        SetNeeds(60, 10, 10, 60); // hungry and in need, so each visit lasts
        if (c.bar) {
            GameSandbox::Tap(c.bar);
            GameSandbox::Run(2);
        }
        ASSERT_EQ(GameSandbox::ActiveScene(), c.room);
        // Looked up again in this scene, as the fixture's face belongs to the main room booted in
        // SetUp.
        auto* pet = FaceOf("pet");
        ASSERT_NE(pet, nullptr);
        ASSERT_NE(pet->anim, nullptr);
        EXPECT_EQ(pet->anim->gameObject()->name, "pet");

        GameRecorder recorder;
        const auto centre = PetCentre();
        Engine::Input::InjectPointerDown(centre);
        GameSandbox::Frames(1);
        Engine::Input::InjectPointerUp(centre);
        const double released = GameSandbox::Now();
        GameSandbox::Frames(2);
        const auto* tickle = GameRecorder::First(recorder.anims, "pet Tickle trigger");
        ASSERT_NE(tickle, nullptr);
        EXPECT_LE(tickle->at - released, 2 * GameSandbox::FrameSeconds + 1e-6);
        const auto* giggle = GameRecorder::First(recorder.heard, "play 0 giggle");
        ASSERT_NE(giggle, nullptr);
        EXPECT_LE(giggle->at - released, 2 * GameSandbox::FrameSeconds + 1e-6);
        GameSandbox::Run(0.2);
        // The centre is taken afresh for each later tap, so the tap still lands if the pet has
        // moved on the screen.
        GameSandbox::TapAt(PetCentre());
        GameSandbox::Run(0.2);
        GameSandbox::TapAt(PetCentre());
        GameSandbox::Frames(1);
        EXPECT_NE(GameRecorder::First(recorder.heard, "play 0 laugh"), nullptr);
        EXPECT_EQ(GameRecorder::Count(recorder.anims, "pet Tickle trigger"), 3);
        // The taps were the pet's: in the kitchen no plate was offered and the row stood still.
        EXPECT_EQ(GameRecorder::Count(recorder.anims, "petAnimator Eat"), 0);
        EXPECT_EQ(GameRecorder::Count(recorder.anims, "petAnimator Deny"), 0);
        EXPECT_EQ(GameRecorder::Count(recorder.heard, "play 0 slide_plate"), 0);

        // One longest blink interval plus a frame, so at least one blink must fall within the
        // recording, whatever the random gap.
        GameSandbox::Run(PetFace::BlinkMaxSeconds + GameSandbox::FrameSeconds);
        EXPECT_NE(GameRecorder::First(recorder.anims, "pet Blink trigger"), nullptr);
        for (const char* holder : {"petAnimator Blink", "buddy Blink"})
            EXPECT_EQ(GameRecorder::Count(recorder.anims, holder), 0) << holder;

        if (c.bar) {
            // Each visit starts from the main room, where the next need bar is tapped, so the loop
            // has to return there.
            GameSandbox::Tap("btnCancel");
            GameSandbox::Run(3);
            ASSERT_EQ(GameSandbox::ActiveScene(), "RoomMain");
        }
    }
}

// The whole kitchen is the row's swipe area, the pet included: a swipe begun on the pet turns
// the row, while its tap and a slow drag over it offer no plate.
TEST_F(PetLookTest, InTheKitchenASwipeAcrossThePetTurnsTheRowAndATapOnItIsItsOwn) {
    using Zandor::Behaviours::KitchenRoomBehaviour;
    // The speeds tell the drags apart: 300 points in 0.1 s against 200 points in 1.2 s. The slow
    // one is about as fast as the stroke that makes the pet purr in the main room, yet here it
    // must do nothing.
    struct Case {
        const char* what;
        float across;   // points the pointer travels from the pet's centre, to the left
        double seconds; // from press to release
        int turn;       // +1: the last plate comes to the front
        bool tickles;
    } cases[] = {
        {"a quick swipe left begun on the pet", 300, 0.1, +1, false},
        {"a tap on the pet", 0, 0, 0, true},
        {"a slow drag across the pet", 200, 1.2, 0, false},
    };
    GameSandbox::Tap("barHunger");
    GameSandbox::Run(3);
    ASSERT_EQ(GameSandbox::ActiveScene(), "RoomKitchen");
    auto* kitchen = Engine::GameObject::Find("RoomKitchen")->GetComponent<KitchenRoomBehaviour>();
    ASSERT_NE(kitchen, nullptr);
    // Copies the plates' ids in row order, so that the order before and after a gesture can be
    // compared by value.
    const auto row = [kitchen] {
        std::vector<std::string> ids;
        for (auto* plate : kitchen->foods)
            ids.push_back(plate->id);
        return ids;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSandbox::Run(1);
        // The row must accept swipes again after the case before, or an unmoved row would prove
        // nothing.
        ASSERT_TRUE(kitchen->allowSwipe);
        auto expected = row();
        // Rotating through reverse iterators moves the last plate to the front: a, b, c, d becomes
        // d, a, b, c. This is done on the copy taken before the gesture.
        if (c.turn > 0) std::rotate(expected.rbegin(), expected.rbegin() + 1, expected.rend());
        // A new recorder for each case keeps the counts below free of sounds and triggers from the
        // gesture before.
        GameRecorder recorder;
        const auto from = PetCentre();
        const Engine::Vector2 to{from.x - c.across, from.y};
        Engine::Input::InjectPointerDown(from);
        GameSandbox::Frames(1);
        // Zero for the tap, so the loop is skipped and the pointer goes up where it came down, one
        // frame later.
        const int steps = int(c.seconds / GameSandbox::FrameSeconds);
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::InjectPointerMove(from + (to - from) * (float(i) / steps));
            GameSandbox::Frames(1);
        }
        Engine::Input::InjectPointerUp(to);
        // Time for the row to finish turning before its order is read.
        GameSandbox::Run(0.6);
        EXPECT_EQ(row(), expected);
        EXPECT_EQ(GameRecorder::Count(recorder.heard, "play 0 slide_plate"), c.turn != 0 ? 1 : 0);
        EXPECT_EQ(GameRecorder::Count(recorder.anims, "petAnimator Eat"), 0) << "no plate offered";
        EXPECT_EQ(GameRecorder::Count(recorder.anims, "petAnimator Deny"), 0) << "no plate offered";
        EXPECT_EQ(GameRecorder::First(recorder.anims, "pet Tickle trigger") != nullptr, c.tickles);
        EXPECT_EQ(GameRecorder::First(recorder.heard, "play 0 giggle") != nullptr, c.tickles);
        EXPECT_EQ(GameRecorder::First(recorder.anims, "pet Stroke trigger"), nullptr) << "the row's drag";
    }
}

TEST_F(PetLookTest, TheFaceShowsHowThePetFeels) {
    auto* pet = PetBehaviour::Instance();
    ASSERT_NE(pet, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        Expression expected;
    };
    // Each action is the sole change from a contented, idle pet. One low need is enough for
    // pleading: hunger at 10 or social at 20 with the others at 100.
    const Case cases[] = {
        {"all needs met", [] { SetNeeds(100, 100, 100, 100); }, Expression::Content},
        {"hungry", [] { SetNeeds(100, 10, 100, 100); }, Expression::Pleading},
        {"lonely", [] { SetNeeds(20, 100, 100, 100); }, Expression::Pleading},
        {"surprised", [pet] { pet->AnimSurprise(); }, Expression::Surprised},
        {"listening", [pet] { pet->StartListening(); }, Expression::Listening},
        {"a right answer", [pet] { pet->AnimRightAnswer(); }, Expression::Happy},
        {"a reward",
         [] {
             // Raising the level stands for earning a reward, so the face has to notice the change
             // by itself.
             auto* rewards = Zandor::Managers::RewardManager::Instance();
             rewards->SetLevel(rewards->Level() + 10);
         },
         Expression::Happy},
        {"bored", [pet] { pet->AnimBore(); }, Expression::Sad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the neutral state before each action. The needs are filled before the wait, so
        // that a pleading face from the case before has time to clear.
        pet->AnimIdle();
        SetNeeds(100, 100, 100, 100);
        GameSandbox::Run(5); // past any earlier mood
        c.act();
        GameSandbox::Frames(3);
        EXPECT_EQ(face->CurrentExpression(), c.expected);
        EXPECT_EQ(face->hand->enabled(), c.expected == Expression::Listening) << "the paw at the ear";
        const bool sadMouth = face->mouth->sprite == face->mouthSad;
        // Pleading and sad share one mouth, and no other expression in the table may show it.
        EXPECT_EQ(sadMouth, c.expected == Expression::Pleading || c.expected == Expression::Sad);
    }
}

TEST_F(PetLookTest, AfterGoodNightItsEyesStayClosedUntilTheNextTouch) {
    auto data = AudioManager::Instance()->Data();
    // Checked first because the line below takes element 0 of the list.
    ASSERT_TRUE(data && !data->VOStandbySleep.empty());
    auto* source = AudioManager::Instance()->Play(data->VOStandbySleep[0].audio, PetFace::VoiceChannel);
    ASSERT_NE(source, nullptr);
    GameSandbox::Frames(2);
    EXPECT_FALSE(face->Asleep()) << "it says good night with its eyes open";
    while (source->isPlaying())
        GameSandbox::Frames(1);
    // Sleep begins after the line has ended and has to last: half a minute without a touch must
    // not wake the pet.
    GameSandbox::Run(30);
    EXPECT_TRUE(face->Asleep());
    EXPECT_TRUE(face->lidLeft->enabled() && face->lidRight->enabled());
    // A fixed point near the left edge, not the pet's centre, since a touch need not be on the pet
    // to wake it.
    GameSandbox::TapAt({40, 640});
    GameSandbox::Frames(1);
    EXPECT_FALSE(face->Asleep());
}

TEST_F(PetLookTest, ThePetChewsWhileItEatsInTheKitchen) {
    GameSandbox::Tap("barHunger");
    GameSandbox::Run(3);
    ASSERT_EQ(GameSandbox::ActiveScene(), "RoomKitchen");
    // The face is found through the holder that plays Eat, as it sits among that object's
    // children.
    auto* kitchenFace = FaceOf("petAnimator");
    ASSERT_NE(kitchenFace, nullptr);
    // The kitchen eats with its own animator, which holds the pet's.
    auto* eats = Engine::GameObject::Find("petAnimator")->GetComponent<Engine::Animator>();
    ASSERT_NE(eats, nullptr);
    eats->SetTrigger("Eat");
    GameSandbox::Frames(1); // the animator takes the trigger at the end of the frame
    int shut = 0, open = 0;
    while (eats->CurrentState() == "Eat") {
        GameSandbox::Frames(1);
        // Checked after the frame has run, so it also covers the frame in which Eat ends: the face
        // must still be chewing there.
        ASSERT_EQ(kitchenFace->CurrentExpression(), Expression::Chewing);
        (kitchenFace->mouth->sprite == kitchenFace->mouthO ? open : shut)++;
    }
    // At least four frames of each mouth, so a single change of sprite at the start or the end
    // does not pass for chewing.
    EXPECT_GT(open, 3);
    EXPECT_GT(shut, 3);
}

TEST_F(PetLookTest, EveryTouchGameHasAPetThatCheersSulksAndGigglesAtATap) {
    auto data = AudioManager::Instance()->Data();
    ASSERT_TRUE(data && data->VOGoodJob.audio && data->VOTryAgain.audio);
    for (const char* game : {"btnMemory", "btnCups", "btnBingo", "btnFind", "btnShadow"}) {
        SCOPED_TRACE(game);
        GameSandbox::Tap("barFun");
        GameSandbox::Run(1);
        GameSandbox::Tap(game);
        GameSandbox::Run(4);
        ASSERT_NE(GameSandbox::ActiveScene(), "RoomMain");
        auto* small = FaceOf("pet");
        ASSERT_NE(small, nullptr);
        ASSERT_NE(small->anim, nullptr);
        EXPECT_EQ(small->anim->gameObject()->name, "pet");
        // The game's smaller pet needs the blink parameter on its own animator, or its face could
        // not trigger a blink there.
        EXPECT_TRUE(small->anim->HasParameter(PetFace::Anim_Blink));

        GameRecorder recorder;
        GameSandbox::TapAt(PetCentre());
        GameSandbox::Frames(1);
        EXPECT_NE(GameRecorder::First(recorder.anims, "pet Tickle trigger"), nullptr);
        EXPECT_NE(GameRecorder::First(recorder.heard, "play 0 giggle"), nullptr);

        // Pairs a spoken line with the trigger and the expression it should bring about.
        struct Line {
            std::shared_ptr<Engine::AudioClip> clip;
            const char* trigger;
            Expression shows;
        } lines[] = {{data->VOGoodJob.audio, "pet Cheer trigger", Expression::Happy},
                     {data->VOTryAgain.audio, "pet Sad trigger", Expression::Sad}};
        for (const auto& l : lines) {
            // Playing the line on the voice channel is all the test does. The pet has to recognise
            // the clip and choose its reaction within two frames.
            AudioManager::Instance()->Play(l.clip, PetFace::VoiceChannel);
            GameSandbox::Frames(2);
            EXPECT_NE(GameRecorder::First(recorder.anims, l.trigger), nullptr) << l.trigger;
            EXPECT_EQ(small->CurrentExpression(), l.shows) << l.trigger;
            GameSandbox::Run(4);
        }
        // The next game is opened from the main room's fun bar, so each round has to end there.
        GameSandbox::Tap("btnBack");
        GameSandbox::Run(3);
        ASSERT_EQ(GameSandbox::ActiveScene(), "RoomMain");
    }
}

} // namespace
