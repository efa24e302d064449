#pragma once
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// A sound source on an object. Its playback runs on the engine clock: every frame the
// position moves on by the frame's delta times the pitch (AudioSystem), so isPlaying and
// time are exact in the headless runner and in tests, and the real mixer follows them.
//
// Play starts the clip from its beginning (also when it is already playing); its first
// step is in the next frame, as a wait started alongside would be. A clip that is not
// looping stops at its length (the source then reads as not playing, at time 0); a
// looping one wraps. While the listener is paused a source holds its position and still
// reads as playing, unless ignoreListenerPause lets it go on. Disabling the source, or
// its object, stops it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float pitch = 1;  // speed and pitch together; 0 or less holds the sound still
    float volume = 1; // 0 to 1
    bool loop = false;
    bool mute = false; // plays on, silently
    bool playOnAwake = true;
    bool ignoreListenerPause = false;

    void Play();
    void Stop();
    // Holds the sound where it is (no longer playing) until UnPause.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    // The playback position in seconds into the clip.
    float time() const { return static_cast<float>(position); }
    void SetTime(float seconds);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Moves the position on by `seconds` of frame time.
    void Advance(double seconds, bool listenerPaused);

    uint64_t id;
    uint64_t generation = 0; // changes whenever the position jumps, so the mixer follows
    double position = 0;
    int64_t playedAtNanos = -1;
    bool playing = false;
    bool paused = false;
};

} // namespace Engine
