/*
 * Each frame gathers what is known about the pet's mood, reduces it to one expression and draws
 * that by swapping images and moving brows and pupils. Update's order matters: ReadVoice sets the
 * mouth opening, sleep and the praise or miss timers that Choose and Show then use. FollowFinger
 * runs before Show, so it still sees the previous frame's expression. Blinks, praise and misses
 * are also sent to the animators as triggers, and the animators' current states feed back into
 * Choose.
 */
#include "Scripts/Pet/PetFace.h"

#include "Scripts/Audio/AudioChannelController.h"
#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

ENGINE_COMPONENT(PetFace, "PetFace");

using Trevam::Audio::AudioManager;
using Zandor::Managers::PetManager;
using Zandor::Managers::RewardManager;

namespace {
// Tolerates a part the scene left out, and touches the image only on a real change, since Show
// calls this every frame.
void ShowImage(Engine::Image* image, bool shown) {
    if (image && image->enabled() != shown) image->SetEnabled(shown);
}

// Matches by clip identity, not content. The first test keeps a line without audio from matching a
// null clip.
bool Plays(const Trevam::Audio::GameAudioClip& line, const Engine::AudioClip* clip) {
    return line.audio && line.audio.get() == clip;
}
} // namespace

void PetFace::Fields(Engine::FieldVisitor& v) {
    v.Field("pupilLeft", pupilLeft);
    v.Field("pupilRight", pupilRight);
    v.Field("lidLeft", lidLeft);
    v.Field("lidRight", lidRight);
    v.Field("browLeft", browLeft);
    v.Field("browRight", browRight);
    v.Field("mouth", mouth);
    v.Field("cheekLeft", cheekLeft);
    v.Field("cheekRight", cheekRight);
    v.Field("hand", hand);
    v.Field("mouthSmile", mouthSmile);
    v.Field("mouthOpen", mouthOpen);
    v.Field("mouthWide", mouthWide);
    v.Field("mouthO", mouthO);
    v.Field("mouthSad", mouthSad);
    v.Field("lookReach", lookReach);
    v.Field("blinkSeed", blinkSeed);
}

void PetFace::Awake() {
    animators.clear();
    // Climbing from this object to the root puts the nearest animator first, which is the order
    // Trigger relies on.
    for (auto* t = transform(); t; t = t->parent())
        if (auto* a = t->gameObject()->GetComponent<Engine::Animator>()) animators.push_back(a);
    anim = animators.empty() ? nullptr : animators.front();
    // A generator of its own: the blinks must not shift the game's other random choices,
    // which a seed and a scenario decide.
    blinks.seed(static_cast<uint64_t>(blinkSeed));
    untilBlink = NextBlinkInterval();
    ShowImage(lidLeft, false);
    ShowImage(lidRight, false);
    ShowImage(hand, false);
    if (browLeft) browBaseY = browLeft->localPosition.y;
    // Starting from the present level keeps the pet from smiling on entering a room for a reward
    // earned earlier.
    if (auto* rewards = RewardManager::Instance()) lastLevel = rewards->Level();
}

double PetFace::NextBlinkInterval() {
    // The top 53 bits divided by 2 to the power 53 give a value from 0 up to, but not including,
    // 1; a value of 0.5 yields 2 + 4 * 0.5 = 4 seconds. Unlike the standard distributions, this
    // arithmetic gives the same blinks for a seed with every standard library.
    const double unit = static_cast<double>(blinks() >> 11) * (1.0 / 9007199254740992.0);
    return BlinkMinSeconds + (BlinkMaxSeconds - BlinkMinSeconds) * unit;
}

// Stops at the first animator that has the parameter, so a trigger is not fired twice when several
// animators share its name.
void PetFace::Trigger(const char* parameter) {
    for (auto* a : animators)
        if (a->HasParameter(parameter)) {
            a->SetTrigger(parameter);
            return;
        }
}

bool PetFace::AnimatorPlays(const char* state) const {
    // Tests for a prefix, so "Dance" also matches a state called "Dance2". Renaming an animator
    // state can therefore silently change the face.
    return std::any_of(animators.begin(), animators.end(),
                       [state](const Engine::Animator* a) { return a->CurrentState().rfind(state, 0) == 0; });
}

bool PetFace::NeedsAreLow() const {
    const auto* pets = PetManager::Instance();
    if (!pets) return false;
    const float low = pets->lowStatusTreshold;
    return pets->statusSocial < low || pets->statusHunger < low || pets->statusBathroom < low ||
           pets->statusFun < low;
}

void PetFace::Update() {
    const double dt = Engine::Time::DeltaTime();
    // Any touch wakes it, as it ends the standby count.
    if (asleep && Engine::Input::GetMouseButtonDown(0)) asleep = false;
    if (auto* rewards = RewardManager::Instance()) {
        // A negative lastLevel means no reading yet, so the first one is just recorded. A falling
        // level updates lastLevel without a smile.
        if (lastLevel >= 0 && rewards->Level() > lastLevel) glad = GladSeconds;
        lastLevel = rewards->Level();
    }
    glad = std::max(0.0, glad - dt);
    sorry = std::max(0.0, sorry - dt);
    ReadVoice();
    Blink();
    FollowFinger();
    Show(Choose());
}

void PetFace::Blink() {
    // Both blink timers stand still during sleep and carry on from where they were after waking.
    if (asleep) return;
    // The interval to the next blink does not run while the lids are down, so it counts from their
    // opening.
    if (lidsDown > 0) {
        lidsDown -= Engine::Time::DeltaTime();
        if (lidsDown <= 0) eyesClosed = false;
        return;
    }
    untilBlink -= Engine::Time::DeltaTime();
    if (untilBlink > 0) return;
    Trigger(Anim_Blink);
    eyesClosed = true;
    lidsDown = BlinkSeconds;
    untilBlink = NextBlinkInterval();
}

void PetFace::ReadVoice() {
    // Reset first, so the early return below and a silent channel both leave the mouth shut.
    opening = 0;
    auto* audio = AudioManager::Instance();
    if (static_cast<int>(audio->channels.size()) <= VoiceChannel) return;
    const Engine::AudioSource* playing = nullptr;
    // When several voice sources overlap, the last one in the list that has a clip moves the
    // mouth.
    for (auto* source : audio->channels[VoiceChannel]->GetPlayingSources())
        if (source->clip) playing = source;
    const Engine::AudioClip* clip = playing ? playing->clip.get() : nullptr;
    // The envelope and the reactions are worked out once per change of clip, not per frame. The
    // same clip restarted without a silent frame between counts as no change.
    if (clip != voiceClip) {
        // Good night closes the eyes once it has been said.
        if (!clip && sleepLine) asleep = true;
        voiceClip = clip;
        envelope = clip ? LoudnessEnvelope::Of(*clip) : LoudnessEnvelope{};
        // Cleared only after the sleep check, which asks about the clip that just ended. A
        // different clip following directly on a good night line thus keeps the pet awake.
        sleepLine = false;
        if (clip) {
            asleep = false;
            if (auto data = audio->Data()) {
                if (Plays(data->VOGoodJob, clip)) {
                    // The smile outlasts the praise: a clip of 1.5 seconds sets 1.5 + 2.5 = 4
                    // seconds.
                    glad = clip->Length() + GladSeconds;
                    Trigger(Anim_Cheer);
                } else if (Plays(data->VOTryAgain, clip)) {
                    sorry = clip->Length() + GladSeconds;
                    Trigger(Anim_Sad);
                }
                for (const auto& line : data->VOStandbySleep)
                    if (Plays(line, clip)) sleepLine = true;
            }
        }
    }
    if (playing) opening = envelope.At(playing->time());
}

void PetFace::FollowFinger() {
    if (!pupilLeft && !pupilRight) return;
    Engine::Vector2 look{0, 0};
    if (Engine::Input::GetMouseButton(0)) {
        const auto mouse = Engine::Input::MousePosition();
        const auto world = Engine::Screen::PixelsToLogical({mouse.x, mouse.y});
        const auto local = transform()->InverseTransformPoint({world.x, world.y, 0});
        const float length = std::hypot(local.x, local.y);
        // Full reach once the finger is a hand's width away; nearer, the eyes turn less.
        if (length > 0.5f) {
            // With a lookReach of 7, a finger 60 points away gives 7 * 60 / 120 = 3.5 points of
            // travel. Dividing by length below keeps just the direction, and the minimum distance
            // above rules out a division by zero.
            const float reach = lookReach * std::min(1.0f, length / 120.0f);
            look = {local.x / length * reach, local.y / length * reach};
        }
    } else if (expression == Expression::Pleading) {
        look = {0, lookReach * 0.7f};
    }
    for (auto* pupil : {pupilLeft, pupilRight}) {
        if (!pupil) continue;
        auto& p = pupil->localPosition;
        // At 60 frames a second this is 12 / 60 = 0.2, so the pupil covers a fifth of the
        // remaining way per frame. The cap of 1 stops a long frame from overshooting the target.
        const float ease = std::min(1.0f, static_cast<float>(Engine::Time::DeltaTime()) * 12.0f);
        const Engine::Vector3 target{look.x, look.y, 0};
        const Engine::Vector3 next{p.x + (target.x - p.x) * ease, p.y + (target.y - p.y) * ease, 0};
        // Steps of 0.01 or less on both axes are dropped, so a settled pupil is no longer written
        // to.
        if (std::abs(next.x - p.x) > 0.01f || std::abs(next.y - p.y) > 0.01f) p = next;
    }
}

// The first match wins, so the order is the priority: sleep hides everything, a miss outranks
// praise while both timers run, and low needs show only when nothing livelier is going on.
PetFace::Expression PetFace::Choose() const {
    if (asleep) return Expression::Asleep;
    if (AnimatorPlays("Surprise")) return Expression::Surprised;
    if (AnimatorPlays("Listen")) return Expression::Listening;
    if (AnimatorPlays("Eat")) return Expression::Chewing;
    if (sorry > 0 || AnimatorPlays("Deny") || AnimatorPlays("Bore") || AnimatorPlays("Sad"))
        return Expression::Sad;
    if (glad > 0 || AnimatorPlays("RightAnswer") || AnimatorPlays("Hello") || AnimatorPlays("Dance") ||
        AnimatorPlays("Tickle") || AnimatorPlays("Stroke") || AnimatorPlays("Cheer"))
        return Expression::Happy;
    if (NeedsAreLow()) return Expression::Pleading;
    return Expression::Content;
}

void PetFace::Show(Expression e) {
    expression = e;
    // A blink shuts the lids without changing the expression, so brows, cheeks and mouth keep the
    // mood through it.
    const bool closed = eyesClosed || e == Expression::Asleep;
    ShowImage(lidLeft, closed);
    ShowImage(lidRight, closed);
    ShowImage(hand, e == Expression::Listening);
    ShowImage(cheekLeft, e == Expression::Happy || e == Expression::Content || e == Expression::Listening);
    ShowImage(cheekRight, e == Expression::Happy || e == Expression::Content || e == Expression::Listening);

    // The brows tell pleading (raised in the middle), sadness and surprise (raised high).
    float browTilt = 0, browLift = 0;
    switch (e) {
    case Expression::Pleading:
        browTilt = 18;
        browLift = 4;
        break;
    case Expression::Sad:
        browTilt = 14;
        break;
    case Expression::Surprised:
        browLift = 10;
        break;
    case Expression::Happy:
        browLift = 4;
        break;
    default:
        break;
    }
    if (browLeft && browRight) {
        // Each brow keeps where the content placed it; only the lift and tilt change.
        const float baseY = browBaseY;
        // Opposite angles mirror the tilt across the face. Expressions without a tilt or lift
        // write 0 here, which undoes the previous one.
        browLeft->localRotation = browTilt;
        browRight->localRotation = -browTilt;
        browLeft->localPosition.y = baseY + browLift;
        browRight->localPosition.y = baseY + browLift;
    }

    if (!mouth) return;
    std::shared_ptr<Engine::Sprite> shape;
    const bool down = e == Expression::Pleading || e == Expression::Sad;
    // Tests the clip rather than the opening, so a pause inside a line does not switch to the
    // silent mouths. An opening of 0.3 lies between OpenLevel and WideLevel and shows mouthOpen.
    if (voiceClip) {
        // Talking or singing: the mouth opens as far as the sound is loud and shuts in its
        // pauses, whatever the mood; only the shut mouth keeps the mood.
        shape = opening >= WideLevel   ? mouthWide
                : opening >= OpenLevel ? mouthOpen
                : down                 ? mouthSad
                                       : mouthSmile;
    } else {
        switch (e) {
        case Expression::Happy:
            shape = mouthWide;
            break;
        case Expression::Surprised:
            shape = mouthO;
            break;
        case Expression::Pleading:
        case Expression::Sad:
            shape = mouthSad;
            break;
        case Expression::Chewing:
            // Chewing: the mouth opens and shuts about four times a second.
            shape = std::fmod(Engine::Time::TimeSinceStartup(), 0.25) < 0.125 ? mouthO : mouthSmile;
            break;
        default:
            shape = mouthSmile;
            break;
        }
    }
    // A shape the content left unset keeps the sprite already showing.
    if (shape && mouth->sprite != shape) mouth->sprite = shape;
}
