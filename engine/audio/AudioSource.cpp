/*
 * Keeps the play state and position that AudioSystem moves on through Advance and copies into its
 * snapshots. A source is registered there from construction to destruction, enabled or not. Play
 * and SetTime raise generation so that the mixer's voice jumps with them; pausing, stopping and
 * looping leave it alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(AudioSource, "AudioSource");

namespace {
// Counts from 1, so no source shares the 0 that a snapshot voice starts with.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

AudioSource::AudioSource() : id(NextId()) {
    AudioSystem::Add(this);
}

AudioSource::~AudioSource() {
    AudioSystem::Remove(this);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("pitch", pitch);
    v.Field("volume", volume);
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
    v.Field("ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Stop clears paused as well, so a later UnPause cannot start the sound while the source is
// disabled.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "\": cannot play while disabled");
        return;
    }
    paused = false;
    position = 0;
    ++generation;
    // The samples are read here, on the game's thread, rather than by the mixer's first look;
    // those of clips long unheard go.
    if (clip) clip->Played(Time::NowNanos());
    AudioClip::ReleaseIdle(Time::NowNanos());
    playing = clip && clip->Length() > 0;
    playedAtNanos = Time::NowNanos();
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    position = 0;
}

void AudioSource::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    playing = clip && clip->Length() > 0;
    playedAtNanos = Time::NowNanos();
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    const double length = clip->Length();
    // The seek stops Tolerance short of the end; the inner max keeps the upper bound from dropping
    // below 0 for an empty clip, as std::clamp requires.
    position = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, length - FrameClock::Tolerance));
    ++generation;
}

void AudioSource::Advance(double seconds, bool listenerPaused) {
    if (!playing) return;
    if (listenerPaused && !ignoreListenerPause) return;
    if (playedAtNanos == Time::NowNanos()) return; // started in this frame
    if (!clip || clip->Length() <= 0) {
        Stop();
        return;
    }
    // A negative pitch counts as 0, so the position never runs backwards.
    position += seconds * std::max(pitch, 0.0f);
    const double length = clip->Length();
    if (!FrameClock::Reached(position, length)) return;
    if (loop) {
        // Removes whole lengths at once, so a long step may pass several loops: at length 2,
        // position 4.5 becomes 0.5. A position within Tolerance below the end counts as a full
        // loop and lands just under 0, which the max lifts to 0.
        position -= length * std::floor((position + FrameClock::Tolerance) / length);
        position = std::max(position, 0.0);
    } else {
        playing = false;
        position = 0;
    }
}

} // namespace Engine
