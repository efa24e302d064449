#pragma once
#include "Scripts/Pet/LoudnessEnvelope.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class Image;
class Transform;
} // namespace Engine

// The drawn pet's face: it blinks, follows the finger with its eyes, moves its mouth with
// the loudness of what is said on the voice channel, and shows how it feels from what its
// animator plays, its needs, praise and good night. The body's own movements (breathing,
// dances, hops) are the animator's clips; this only swaps and nudges the face's parts.
class PetFace : public Engine::Component {
public:
    enum class Expression { Content, Happy, Pleading, Chewing, Asleep, Listening, Surprised, Sad };

    static constexpr const char* Anim_Blink = "Blink";
    static constexpr const char* Anim_Cheer = "Cheer";
    static constexpr const char* Anim_Sad = "Sad";
    static constexpr int VoiceChannel = 1;

    // Between two blinks, at random; the lids stay down for BlinkSeconds.
    static constexpr double BlinkMinSeconds = 2;
    static constexpr double BlinkMaxSeconds = 6;
    static constexpr double BlinkSeconds = 0.15;
    // How long the pet keeps smiling after praise or a reward, and frowning after a miss.
    static constexpr double GladSeconds = 2.5;
    // Mouth openings at which the small and the wide open mouths are shown.
    static constexpr float OpenLevel = 0.12f;
    static constexpr float WideLevel = 0.55f;

    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

    Expression CurrentExpression() const { return expression; }
    // The loudness the mouth showed this frame, 0 to 1.
    float MouthOpening() const { return opening; }
    bool EyesClosed() const { return eyesClosed; }
    bool Asleep() const { return asleep; }
    // Seconds until the next blink begins.
    double NextBlinkIn() const { return untilBlink; }

    // Scene parts, all optional (a small pet may leave some out).
    Engine::Transform* pupilLeft = nullptr;
    Engine::Transform* pupilRight = nullptr;
    Engine::Image* lidLeft = nullptr;
    Engine::Image* lidRight = nullptr;
    Engine::Transform* browLeft = nullptr;
    Engine::Transform* browRight = nullptr;
    Engine::Image* mouth = nullptr;
    Engine::Image* cheekLeft = nullptr;
    Engine::Image* cheekRight = nullptr;
    Engine::Image* hand = nullptr;
    std::shared_ptr<Engine::Sprite> mouthSmile, mouthOpen, mouthWide, mouthO, mouthSad;
    // Points the pupils may travel from the middle of the eyes.
    float lookReach = 7;
    int blinkSeed = 1;

    // The nearest animator above the face, which blinks it; a room may hold the pet in an
    // animator of its own (eating, sitting down), whose states the face shows too.
    Engine::Animator* anim = nullptr;
    std::vector<Engine::Animator*> animators;

private:
    void Blink();
    void ReadVoice();
    void FollowFinger();
    Expression Choose() const;
    void Show(Expression e);
    bool NeedsAreLow() const;
    bool AnimatorPlays(const char* state) const;
    void Trigger(const char* parameter);
    double NextBlinkInterval();

    std::mt19937_64 blinks;
    double untilBlink = 0;
    double lidsDown = 0;
    bool eyesClosed = false;
    bool asleep = false;
    Expression expression = Expression::Content;
    float opening = 0;
    double glad = 0, sorry = 0;
    float lastLevel = -1;
    float browBaseY = 0;

    // The clip the voice channel plays and its envelope, made once per clip.
    const Engine::AudioClip* voiceClip = nullptr;
    LoudnessEnvelope envelope;
    bool sleepLine = false;
};
